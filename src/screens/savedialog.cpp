#include "screens/savedialog.h"

#include <algorithm>
#include <cstring>
#include <string>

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

void glyphs(const char* text, size_t count) {
  for (size_t k = 0; k < count && text[k]; ++k) outglyph(static_cast<unsigned char>(text[k]));
}

// A file another program changed since the load or the last save: its
// changes are lost only when the user says so. A name that now holds another
// file says so, a link with where it points (cut to the row); a yes then
// replaces the name itself.
bool overwrite(const char* name, const missionsaved* now = nullptr) {
  outwrite("\n  ");
  glyphs(name, std::strlen(name));
  if (now && !now->linkto.empty()) {
    outwrite(" is now a link to ");
    constexpr size_t room = 80 - 2 - (namesize - 1) - 18 - 13;
    const std::string& to = now->linkto;
    if (to.size() <= room) {
      glyphs(to.c_str(), to.size());
    } else {
      glyphs(to.c_str(), room - 3);
      outwrite("...");
    }
    outwrite(". Overwrite? ");
  } else if (now && now->another) {
    outwrite(" is now another file. Overwrite? ");
  } else {
    outwrite(" has changed since it was loaded. Overwrite? ");
  }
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
  // Asked again when the file changes once more while it is written.
  while (ms.changed) {
    // Declined: nothing is written, and the changes are still to keep.
    if (!overwrite(current.currentfile, &ms)) return saved::failed;
    ms = savemission(current, true);
  }
  if (ms.failure) {
    errreport(ms.failure);
    return saved::failed;
  }
  outwrite("          File written.");
  briefingsaved b = savebriefing(current);
  while (b == briefingsaved::touched) {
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
