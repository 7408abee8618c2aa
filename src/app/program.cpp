#include "app/program.h"

#include <cstring>
#include <ctime>

#include "app/copiesnotice.h"
#include "app/mainmenu.h"
#include "console/console.h"
#include "files/emergency.h"
#include "model/mission.h"
#include "model/session.h"
#include "screens/keyhelp.h"
#include "screens/loaddialog.h"
#include "screens/makebox.h"
#include "screens/savedialog.h"

namespace zandrel {

const char* const closingline = "What a mission!";

namespace {

enum titleaction { waiting, goon };
constexpr keybinding titlebindings[] = {{on(key::space), "space", "go on to the mission", goon}};

}  // namespace

const keytable titlekeys{"title screen", titlebindings};

bool takestartname(sessiondata& s, const char* name) {
  size_t n = std::strlen(name);
  if (n == 0 || n > static_cast<size_t>(basemax) || std::strchr(name, '/')) return false;
  std::memcpy(s.startfile, name, n + 1);
  return true;
}

int zandrel(sessiondata& s, int argc, char** argv) {
  userole(role::titleground);
  clearscreen();
  makebox(4, 2, 74, 22);
  moveto(31, 11);
  userole(role::title);
  conwrite("Zandrel");
  moveto(71, 23);
  conwrite(ZANDREL_VERSION);
  s.random.seed(static_cast<unsigned>(std::time(nullptr)));
  while (actionof(titlekeys, readhelpkey(titlekeys), waiting) != goon) {}
  normalvideo();
  if (argc > 1) takestartname(s, argv[argc - 1]);
  copiesnotice(s.startfile);
  loadfile(s);
  // Nothing changed since the files were loaded or saved: nothing to ask.
  // A save that fails or is refused at the end keeps the program: its
  // message stays until a key, then the menu comes back with the mission as
  // it was; Esc at the question goes back to the menu at once.
  for (;;) {
    mainmenu(s);
    if (!unsaved(s.mission)) break;
    saved r = savefile(s.mission, 1, saveask::leave);
    if (r == saved::written || r == saved::declined) break;
    if (r != saved::cancelled) readkey();
  }
  outrow(closingline);
  outwrite("\n");
  normalvideo();
  return 0;
}

}  // namespace zandrel
