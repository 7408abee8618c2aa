#pragma once

#include "model/mission.h"

namespace zandrel {

// The ship groups with the program and mission titles, on a cleared screen.
void shiplist(const missiondata& m);
// The object groups, from column 46, over whatever the screen holds.
void objectlist(const missiondata& m);

// The group listed at a cell of those lists (col, row from 1): a ship group's
// row left of the object list, an object group's from it on.
struct listedgroup {
  bool ship = true;
  int group = -1;  // 0-based; -1 where no group is listed
};
listedgroup listedat(const missiondata& m, int col, int row);

}  // namespace zandrel
