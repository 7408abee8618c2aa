#pragma once
// One ship group on the whole screen: its 16 items on rows 4 to 19 and, at the
// top right, its bearing and range from the first group's starting position.

#include "model/mission.h"

namespace zandrel {

// Clears the screen and shows group (0-based). The player flies a craft of the
// first group only: showing it makes sure it names one, showing any other
// group takes the number away from it.
void showgroup(missiondata& m, int group);

}  // namespace zandrel
