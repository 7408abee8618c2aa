#pragma once
// Where a ship group starts, seen from the first ship group's start.

#include "model/mission.h"

namespace zandrel {

// Bearing in degrees clockwise from +Y (about 0 up to 360) and range in
// kilometres, both 0 for the first group itself and for a group straight
// above or below it.
struct fix {
  float bearing = 0;
  float range = 0;
};
fix fixof(const missiondata& m, int group);

}  // namespace zandrel
