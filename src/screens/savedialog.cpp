#include "screens/savedialog.h"

#include "console/console.h"
#include "files/save.h"
#include "model/mission.h"

namespace zandrel {

namespace {

// Only lower-case y and n answer, as at "Save changes?".
bool yes() {
  int key;
  do {
    key = readkey();
  } while (key != 'y' && key != 'n');
  return key == 'y';
}

// A file another program changed since the load or the last save: its
// changes are lost only when the user says so.
bool overwrite(const char* name) {
  outwrite("\n  ");
  for (const char* c = name; *c; ++c) outglyph(static_cast<unsigned char>(*c));
  outwrite(" has changed since it was loaded. Overwrite? ");
  return yes();
}

}  // namespace

void savefile(int p) {
  moveto(1, 24);
  cleareol();
  if (p == 1) {
    outwrite("\n  Save changes? ");
    if (!yes()) return;
  }
  missionsaved saved = savemission(current);
  if (saved.changed) {
    if (!overwrite(current.currentfile)) return;
    saved = savemission(current, true);
  }
  if (saved.failure) {
    errreport(saved.failure);
    return;
  }
  outwrite("          File written.");
  briefingsaved b = savebriefing(current);
  if (b == briefingsaved::touched) {
    if (!overwrite(current.brieffile)) return;
    b = savebriefing(current, true);
  }
  switch (b) {
    case briefingsaved::written: break;
    case briefingsaved::notfound: outwrite("\n   Unable to locate mission briefing."); break;
    case briefingsaved::failed:
      outwrite("\n");
      errreport("   Unable to write mission briefing");
      break;
    case briefingsaved::touched:
    case briefingsaved::replaced:
      outwrite("\n   The briefing has changed since it was loaded: not written.");
      break;
  }
}

}  // namespace zandrel
