#include "editors/editgroup.h"

#include <algorithm>
#include <iterator>

#include "console/console.h"
#include "editors/itemchoice.h"
#include "editors/lastgroup.h"
#include "editors/shipdisplay.h"
#include "editors/shippositions.h"
#include "editors/shipprompts.h"
#include "model/mission.h"
#include "model/playership.h"
#include "screens/getnumber.h"
#include "screens/loaddialog.h"

namespace zandrel {

namespace {

// The prompts of the 16 items, in the order the display shows the items on
// rows 4 to 19 (see shipdisplay).
constexpr void (*const prompts[])(int group) = {
    askdesignation, askcargo, askspecial,  askships,       askside,    asktype,
    askwaves,       asklevel, asklocation, askdestination, askarrival, askarriveafter,
    askmothership,  askcolor, askcommand,  askmission,
};
constexpr int itemcount = static_cast<int>(std::size(prompts));

}  // namespace

// A mission without ship groups has nothing to edit: the editor returns at
// once rather than open a record that is not part of it.
void editgroup() {
  int count = std::min<int>(current.ships[0], shipslots);
  if (count == 0) return;
  keepplayership(current);
  moveto(2, 24);
  outwrite("Which ship group? : ");
  int answer = getint(count, 0);
  editgroupat(answer == 0 ? 0 : answer - 1);
}

void editgroupat(int group, backto back) {
  int count = std::min<int>(current.ships[0], shipslots);
  if (group < 0 || group >= count) return;
  keepplayership(current);
  itemchoice c{1, itemcount, group, count};
  c.back = back;
  while (!c.esc) {
    showgroup(c.group);
    if (int chosen = chooseitem(c)) prompts[chosen - 1](c.group);
  }
  lastgroup() = {true, c.group, loadcount};
}

}  // namespace zandrel
