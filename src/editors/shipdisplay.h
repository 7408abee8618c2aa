#pragma once
// One ship group on the whole screen: its 16 items on rows 4 to 19 and, at the
// top right, its bearing and range from the first group's starting position.

#include "model/bearing.h"

namespace zandrel {

// The group (0-based) seen from the first group of the current mission.
fix fixof(int group);

// Clears the screen and shows group (0-based). The player flies a craft of the
// first group only: showing it makes sure it names one, showing any other
// group takes the number away from it.
void showgroup(int group);

}  // namespace zandrel
