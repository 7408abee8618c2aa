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

namespace {

// Only lower-case y and n answer (F1 shows them).
bool answeryes() {
  int answer;
  do {
    answer = actionof(savekeys, readhelpkey(savekeys), undecided);
  } while (answer == undecided);
  return answer == yes;
}

// A file another program changed since the load or the last save: its
// changes are lost only when the user says so.
bool overwrite(const char* name) {
  outwrite("\n  ");
  for (const char* c = name; *c; ++c) outglyph(static_cast<unsigned char>(*c));
  outwrite(" has changed since it was loaded. Overwrite? ");
  return answeryes();
}

}  // namespace

saved savefile(int p) {
  moveto(1, 24);
  cleareol();
  if (p == 1) {
    outwrite("\n  Save changes? ");
    if (!answeryes()) return saved::declined;
  }
  missionsaved ms = savemission(current);
  if (ms.changed) {
    // Declined: nothing is written, and the changes are still to keep.
    if (!overwrite(current.currentfile)) return saved::failed;
    ms = savemission(current, true);
  }
  if (ms.failure) {
    errreport(ms.failure);
    return saved::failed;
  }
  outwrite("          File written.");
  briefingsaved b = savebriefing(current);
  if (b == briefingsaved::touched) {
    if (!overwrite(current.brieffile)) return saved::failed;
    b = savebriefing(current, true);
  }
  switch (b) {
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
    case briefingsaved::touched:
    case briefingsaved::replaced:
      outwrite("\n   The briefing has changed since it was loaded: not written.");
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
