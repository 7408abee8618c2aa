#include "editors/editgroup.h"

#include <algorithm>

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

constexpr int itemcount = 16;

void askitem(int item, int group) {
  switch (item) {
    case 1: askdesignation(group); break;
    case 2: askcargo(group); break;
    case 3: askspecial(group); break;
    case 4: askships(group); break;
    case 5: askside(group); break;
    case 6: asktype(group); break;
    case 7: askwaves(group); break;
    case 8: asklevel(group); break;
    case 9: asklocation(group); break;
    case 10: askdestination(group); break;
    case 11: askarrival(group); break;
    case 12: askarriveafter(group); break;
    case 13: askmothership(group); break;
    case 14: askcolor(group); break;
    case 15: askcommand(group); break;
    case 16: askmission(group); break;
    default: break;
  }
}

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
    if (int chosen = chooseitem(c)) askitem(chosen, c.group);
  }
  lastgroup() = {true, c.group, loadcount};
}

}  // namespace zandrel
