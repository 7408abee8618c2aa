#include "editors/editgroup.h"

#include <algorithm>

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

constexpr int itemcount = 16;

void askitem(missiondata& m, int item, int group) {
  switch (item) {
    case 1: askdesignation(m, group); break;
    case 2: askcargo(m, group); break;
    case 3: askspecial(m, group); break;
    case 4: askships(m, group); break;
    case 5: askside(m, group); break;
    case 6: asktype(m, group); break;
    case 7: askwaves(m, group); break;
    case 8: asklevel(m, group); break;
    case 9: asklocation(m, group); break;
    case 10: askdestination(m, group); break;
    case 11: askarrival(m, group); break;
    case 12: askarriveafter(m, group); break;
    case 13: askmothership(m, group); break;
    case 14: askcolor(m, group); break;
    case 15: askcommand(m, group); break;
    case 16: askmission(m, group); break;
    default: break;
  }
}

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
    if (int chosen = chooseitem(c)) askitem(m, chosen, c.group);
  }
  s.lastgroup = {true, c.group, s.loadcount};
}

}  // namespace zandrel
