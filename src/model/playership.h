#pragma once

#include "model/mission.h"

namespace zandrel {

// The player flies a craft of the first ship group and of no other: its
// number (from 1) is kept in the first group, 0 in every other group present.
// Ship group 1's byte is set even when the mission has no ship groups.
void keepplayership(missiondata& m);

}  // namespace zandrel
