#include "screens/savedialog.h"

#include "console/console.h"
#include "files/save.h"
#include "model/mission.h"

namespace zandrel {

void savefile(int p) {
  moveto(1, 24);
  cleareol();
  int prompt = 'y';
  if (p == 1) {
    outwrite("\n  Save changes? ");
    do {
      prompt = readkey();
    } while (prompt != 'y' && prompt != 'n');
  }
  if (prompt == 'n') return;
  if (const char* failure = savemission(current)) {
    errreport(failure);
    return;
  }
  outwrite("          File written.");
  switch (savebriefing(current)) {
    case briefingsaved::written: break;
    case briefingsaved::notfound: outwrite("\n   Unable to locate mission briefing."); break;
    case briefingsaved::failed:
      outwrite("\n");
      errreport("   Unable to write mission briefing");
      break;
  }
}

}  // namespace zandrel
