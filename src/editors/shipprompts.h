#pragma once
// The prompts of the ship group editor for the group's name, cargo, craft,
// side, skill, colour, order and goal. Each starts at column 1 of row 21 and
// writes its answers straight into the record of group (0-based).

#include "model/mission.h"

namespace zandrel {

void askdesignation(missiondata& m, int group);
void askcargo(missiondata& m, int group);
void askspecial(missiondata& m, int group);
void askships(missiondata& m, int group);
void askside(missiondata& m, int group);
void asktype(missiondata& m, int group);
void askwaves(missiondata& m, int group);
void asklevel(missiondata& m, int group);
void askcolor(missiondata& m, int group);
void askcommand(missiondata& m, int group);
void askmission(missiondata& m, int group);

}  // namespace zandrel
