#pragma once
// The group references of the ship groups after one group was deleted: a
// reference to a later group follows it down one place, a reference to the
// deleted group becomes none, so that orders, arrivals and motherships keep
// naming the groups they named.

#include "model/mission.h"

namespace zandrel {

struct followed {
  int cleared = 0;     // references to the deleted group, now none
  int renumbered = 0;  // references to a later group, now one lower
};

// index is the 0-based place of the deleted group and count the ship group
// count before the delete; the records have already moved down and m's count
// is one lower. A reference the screens take as none (an arrive-after byte
// above 40, a low byte of 0xFF) or to no group of the mission is kept as
// stored. A cleared reference gets the values the editor's prompts write with
// none: no arrival condition, hyperspace both ways, and a second target moved
// up when the first is cleared.
followed followdelete(missiondata& m, int index, int count);

}  // namespace zandrel
