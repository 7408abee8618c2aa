#include "editors/editgroup.h"

#include <algorithm>

#include "console/console.h"
#include "editors/itemchoice.h"
#include "editors/lastgroup.h"
#include "editors/shipdisplay.h"
#include "model/mission.h"
#include "model/playership.h"
#include "screens/getnumber.h"
#include "screens/loaddialog.h"

namespace zandrel {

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
  itemchoice c{1, static_cast<int>(shipitems.size()), group, count};
  c.back = back;
  while (!c.esc) {
    showgroup(c.group);
    if (int chosen = chooseitem(c)) shipitems[chosen - 1].ask(c.group);
  }
  lastgroup() = {true, c.group, loadcount};
}

}  // namespace zandrel
