#include "screens/savedialog.h"

#include "console/console.h"
#include "files/emergency.h"
#include "files/save.h"
#include "model/mission.h"

namespace zandrel {

saved savefile(int p) {
  moveto(1, 24);
  cleareol();
  int prompt = 'y';
  if (p == 1) {
    outwrite("\n  Save changes? ");
    do {
      prompt = readkey();
    } while (prompt != 'y' && prompt != 'n');
  }
  if (prompt == 'n') return saved::declined;
  if (const char* failure = savemission(current)) {
    errreport(failure);
    return saved::failed;
  }
  outwrite("          File written.");
  switch (savebriefing(current)) {
    case briefingsaved::written: return saved::written;
    case briefingsaved::notfound:
      outwrite("\n   Unable to locate mission briefing.");
      // A briefing that was read and cannot be written now keeps changes
      // that would be lost; without one there is nothing to lose.
      return current.briefloaded ? saved::failed : saved::written;
    case briefingsaved::failed:
      outwrite("\n");
      errreport("   Unable to write mission briefing");
      return saved::failed;
  }
  return saved::failed;
}

bool keepchanges() {
  if (!unsaved(current)) return true;
  if (savefile(1) != saved::failed) return true;
  readkey();
  return false;
}

}  // namespace zandrel
