#include "screens/savedialog.h"

#include <cstring>
#include <string>

#include "console/console.h"
#include "console/keys.h"
#include "files/emergency.h"
#include "files/save.h"
#include "model/mission.h"
#include "screens/keyhelp.h"

namespace zandrel {

namespace {

enum saveaction { undecided, yes, no, back };
constexpr const char* backdoes = "back to the main menu, nothing saved";
constexpr keybinding savebindings[] = {
    {on('y'), "y", "save the changes", yes},
    {on('n'), "n", "do not save them", no},
    {on(key::esc), "Esc", backdoes, back},
};
constexpr keybinding leavebindings[] = {
    {on('y'), "y", "save the changes, then leave", yes},
    {on('n'), "n", "leave without saving them", no},
    {on(key::esc), "Esc", backdoes, back},
};
constexpr keybinding loadbindings[] = {
    {on('y'), "y", "save the changes, then load", yes},
    {on('n'), "n", "load without saving them", no},
    {on(key::esc), "Esc", backdoes, back},
};

}  // namespace

const keytable savekeys{"Save changes?", savebindings};

namespace {

const keytable leavekeys{"Save changes?", leavebindings};
const keytable loadkeys{"Save changes?", loadbindings};

const keytable& askkeys(saveask ask) {
  switch (ask) {
    case saveask::leave: return leavekeys;
    case saveask::load: return loadkeys;
    case saveask::save: break;
  }
  return savekeys;
}

// Only the keys of the table answer (F1 shows them).
int answer(const keytable& t) {
  int a;
  do {
    a = actionof(t, readhelpkey(t), undecided);
  } while (a == undecided);
  return a;
}

void glyphs(const char* text, size_t count) {
  for (size_t k = 0; k < count && text[k]; ++k) outglyph(static_cast<unsigned char>(text[k]));
}

// A file another program changed since the load or the last save: its
// changes are lost only when the user says so; on n, "Not written." says
// that nothing was. A name that now holds another file says so, a link with
// where it points (cut to the row); a yes then replaces the name itself.
bool overwrite(const char* name, const missionsaved* now = nullptr) {
  outrow("  ");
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
  std::string title = std::string("Overwrite ") + name + "?";
  std::string y = std::string("write over what changed in ") + name;
  std::string n = std::string("leave ") + name + " as it is: nothing written";
  const keybinding bindings[] = {{on('y'), "y", y.c_str(), yes}, {on('n'), "n", n.c_str(), no}};
  if (answer(keytable{title.c_str(), bindings}) == yes) return true;
  outwrite("Not written.");
  return false;
}

}  // namespace

saved savefile(missiondata& m, int p, saveask ask) {
  // Both bottom rows: what an earlier save or question left there goes.
  moveto(1, 25);
  cleareol();
  moveto(1, 24);
  cleareol();
  if (p == 1) {
    outrow("  Save changes? ");
    int a = answer(askkeys(ask));
    if (a == back) return saved::cancelled;
    if (a == no) return saved::declined;
  }
  missionsaved ms = savemission(m);
  // Asked again when the file changes once more while it is written.
  while (ms.changed) {
    // Declined: nothing is written, and the changes are still to keep.
    if (!overwrite(m.currentfile, &ms)) return saved::refused;
    ms = savemission(m, true);
  }
  if (ms.failure) {
    errreport(ms.failure);
    return saved::failed;
  }
  cleareol();
  outwrite("          File written.");
  briefingsaved b = savebriefing(m);
  while (b == briefingsaved::touched) {
    if (!overwrite(m.brieffile)) return saved::refused;
    b = savebriefing(m, true);
  }
  switch (b) {
    case briefingsaved::written: return saved::written;
    case briefingsaved::notfound:
      outrow("   Unable to locate mission briefing.");
      // A briefing that was read and cannot be written now keeps changes
      // that would be lost; without one there is nothing to lose.
      return m.briefloaded ? saved::failed : saved::written;
    case briefingsaved::failed:
      outrow("");
      errreport("   Unable to write mission briefing");
      return saved::failed;
    case briefingsaved::touched:
    case briefingsaved::replaced:
      outrow("   The briefing has changed since it was loaded: not written.");
      return saved::failed;
  }
  return saved::failed;
}

bool keepchanges(missiondata& m) {
  if (!unsaved(m)) return true;
  switch (savefile(m, 1, saveask::load)) {
    case saved::written:
    case saved::declined: return true;
    case saved::cancelled: return false;
    case saved::refused:
    case saved::failed: break;
  }
  readkey();
  return false;
}

}  // namespace zandrel
