#include "screens/savedialog.h"

#include "console/console.h"
#include "files/emergency.h"
#include "files/save.h"
#include "model/mission.h"
#include "screens/keyhelp.h"

namespace zandrel {

namespace {

enum saveaction { undecided, yes, no };
constexpr keybinding savebindings[] = {
    {on('y'), "y", "save the changes", yes},
    {on('n'), "n", "do not save them", no},
};

}  // namespace

const keytable savekeys{"Save changes?", savebindings};

saved savefile(int p) {
  moveto(1, 24);
  cleareol();
  int answer = yes;
  if (p == 1) {
    outwrite("\n  Save changes? ");
    do {
      answer = actionof(savekeys, readhelpkey(savekeys), undecided);
    } while (answer == undecided);
  }
  if (answer == no) return saved::declined;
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
