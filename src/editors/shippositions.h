#pragma once
// The prompts of the ship group editor for where the group starts and flies
// to, when it arrives and after whom, and whether it comes and goes through
// hyperspace or its mothership. Each starts at column 1 of row 21.

#include "model/mission.h"

namespace zandrel {

void asklocation(missiondata& m, int group);
void askdestination(missiondata& m, int group);
void askarrival(missiondata& m, int group);
void askarriveafter(missiondata& m, int group);
void askmothership(missiondata& m, int group);

}  // namespace zandrel
