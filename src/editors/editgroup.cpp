#include "editors/editgroup.h"

#include <algorithm>
#include <iterator>

#include "console/console.h"
#include "editors/itemchoice.h"
#include "editors/shipdisplay.h"
#include "model/mission.h"
#include "model/playership.h"
#include "model/session.h"
#include "screens/getnumber.h"

namespace zandrel {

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
  itemchoice c{1, static_cast<int>(shipitems.size()), group, count};
  c.back = back;
  while (!c.esc) {
    showgroup(m, c.group);
    if (int chosen = chooseitem(c)) shipitems[chosen - 1].ask(m, c.group);
  }
  s.lastgroup = {true, c.group, s.loadcount};
}

}  // namespace zandrel
