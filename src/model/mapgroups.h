#pragma once
// The groups of a mission as the map shows them: ship groups first, then
// object groups, each with its location in kilometres read by the codecs,
// and for a ship group its destination while that position is in use.

#include <vector>

#include "model/mission.h"

namespace zandrel {

struct mapgroup {
  bool ship = true;
  int group = 0;  // 0-based, in its own kind
  double x = 0, y = 0, z = 0;
  bool hasdest = false;
  double destx = 0, desty = 0, destz = 0;
};

// Counts beyond the slots (a damaged count byte) are held to the slots.
std::vector<mapgroup> mapgroups(const missiondata& m);

}  // namespace zandrel
