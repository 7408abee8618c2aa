#include "editors/editgroup.h"

#include <algorithm>
#include <iterator>

#include "console/console.h"
#include "editors/itemchoice.h"
#include "editors/shipdisplay.h"
#include "editors/shippositions.h"
#include "editors/shipprompts.h"
#include "model/mission.h"
#include "model/playership.h"
#include "model/session.h"
#include "screens/getnumber.h"

namespace zandrel {

namespace {

// The prompts of the 16 items, in the order the display shows the items on
// rows 4 to 19 (see shipdisplay).
constexpr void (*const prompts[])(missiondata& m, int group) = {
    askdesignation, askcargo, askspecial,  askships,       askside,    asktype,
    askwaves,       asklevel, asklocation, askdestination, askarrival, askarriveafter,
    askmothership,  askcolor, askcommand,  askmission,
};
constexpr int itemcount = static_cast<int>(std::size(prompts));

}  // namespace

// A mission without ship groups has nothing to edit: the editor returns at
// once rather than open a record that is not part of it.
void editgroup(sessiondata& s) {
  int count = std::min<int>(s.mission.ships[0], shipslots);
  if (count == 0) return;
  keepplayership(s.mission);
  moveto(2, 24);
  outwrite("Which ship group? : ");
  int answer = getint(count, 0);
  editgroupat(s, answer == 0 ? 0 : answer - 1);
}

void editgroupat(sessiondata& s, int group, backto back) {
  missiondata& m = s.mission;
  int count = std::min<int>(m.ships[0], shipslots);
  if (group < 0 || group >= count) return;
  keepplayership(m);
  itemchoice c{1, itemcount, group, count};
  c.back = back;
  while (!c.esc) {
    showgroup(m, c.group);
    if (int chosen = chooseitem(c)) prompts[chosen - 1](m, c.group);
  }
  s.lastgroup = {true, c.group, s.loadcount};
}

}  // namespace zandrel
