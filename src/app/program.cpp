#include "app/program.h"

#include <cstring>
#include <ctime>

#include "app/copiesnotice.h"
#include "app/mainmenu.h"
#include "console/console.h"
#include "files/emergency.h"
#include "model/mission.h"
#include "model/random.h"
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

bool takestartname(const char* name) {
  size_t n = std::strlen(name);
  if (n == 0 || n > static_cast<size_t>(basemax) || std::strchr(name, '/')) return false;
  std::memcpy(startfile, name, n + 1);
  return true;
}

int zandrel(int argc, char** argv) {
  userole(role::titleground);
  clearscreen();
  makebox(4, 2, 74, 22);
  moveto(31, 11);
  userole(role::title);
  conwrite("Zandrel");
  moveto(71, 23);
  conwrite(ZANDREL_VERSION);
  seedrandom(static_cast<unsigned>(std::time(nullptr)));
  while (actionof(titlekeys, readhelpkey(titlekeys), waiting) != goon) {}
  normalvideo();
  if (argc > 1) takestartname(argv[argc - 1]);
  copiesnotice();
  loadfile();
  // Nothing changed since the files were loaded or saved: nothing to ask.
  // A save that fails or is refused at the end keeps the program: its
  // message stays until a key, then the menu comes back with the mission as
  // it was; Esc at the question goes back to the menu at once.
  for (;;) {
    mainmenu();
    if (!unsaved(current)) break;
    saved s = savefile(1, saveask::leave);
    if (s == saved::written || s == saved::declined) break;
    if (s != saved::cancelled) readkey();
  }
  outrow(closingline);
  outwrite("\n");
  normalvideo();
  return 0;
}

}  // namespace zandrel
