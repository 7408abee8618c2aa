#pragma once
// One ship group on the whole screen: its 16 items on rows 4 to 19 and, at the
// top right, its bearing and range from the first group's starting position.
// Each item is one row of its label, its value as shown and its prompt, which
// the display and the editor both read.

#include <span>

#include "model/mission.h"

namespace zandrel {

// An item: its label from column 4 of its row, its value after it (first:
// the record is the first group's; ships: the mission's ship groups, which
// the targets it names are read against), and the prompt that changes it in
// the mission, from column 1 of row 21, for group (0-based).
struct shipitem {
  const char* label;
  void (*show)(const unsigned char* rec, bool first, int ships);
  void (*ask)(missiondata& m, int group);
};

// Down the display from row 4, one row each.
extern const std::span<const shipitem> shipitems;

// Clears the screen and shows group (0-based). The player flies a craft of the
// first group only: showing it makes sure it names one, showing any other
// group takes the number away from it.
void showgroup(missiondata& m, int group);

}  // namespace zandrel
