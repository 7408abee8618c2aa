#include "app/mainmenu.h"

#include "console/console.h"
#include "console/leave.h"
#include "editors/editgroup.h"
#include "editors/editobj.h"
#include "editors/edittext.h"
#include "editors/groupops.h"
#include "editors/showmap.h"
#include "model/mission.h"
#include "model/playership.h"
#include "screens/grouplists.h"
#include "screens/loaddialog.h"
#include "screens/savedialog.h"

namespace zandrel {

namespace {

// Items are numbered down each column of the 4 x 3 grid.
constexpr const char* items[] = {
    "Edit Ships", "Edit Objects", "Edit General", "Copy Ship",   "Copy Object",   "Save Mission",
    "Add Ship",   "Add Object",   "Load Mission", "Delete Ship", "Delete Object", "Exit Zandrel",
};

constexpr int noitem = 15;  // what the hot keys c and v choose: nothing more happens

void carryout(int opt) {
  switch (opt) {
    case 1: editgroup(); break;
    case 2: editobj(); break;
    case 3: edittext(); break;
    case 4: copyship(); break;
    case 5: copyobj(); break;
    case 6: savefile(1); break;
    case 7: addship(); break;
    case 8: addobject(); break;
    case 9: loadfile(); break;
    case 10: delship(); break;
    case 11: delobject(); break;
    case 12: leave(0);
    default: break;
  }
}

void drawgrid(int x, int y) {
  for (int a = 1; a <= 4; ++a) {
    for (int b = 1; b <= 3; ++b) {
      moveto(10 + 15 * (a - 1), 20 + b);
      if (a == x && b == y) textbackground(1);
      menuitem((a - 1) * 3 + b);
      normalvideo();
    }
  }
}

void toggledeathstar() {
  moveto(30, 24);
  if (current.header[missionfile::deathstarbyte] == 0) {
    current.header[missionfile::deathstarbyte] = 1;
    outwrite("Death Star Activated!");
  } else {
    outwrite("Death Star Removed   ");
    current.header[missionfile::deathstarbyte] = 0;
  }
}

}  // namespace

void menuitem(int item) { conwrite(item >= 1 && item <= 12 ? items[item - 1] : "Unknown"); }

void mainmenu() {
  int opt = 1, x = 1, y = 1;
  int ch = 'a';
  while (ch != 27) {
    shiplist();
    objectlist();
    ch = 'a';
    keepplayership(current);
    while (ch != ' ' && ch != 27) {
      drawgrid(x, y);
      moveto(79, 24);
      ch = readkey();
      switch (ch) {
        case 13: ch = ' '; [[fallthrough]];
        case ' ': opt = (x - 1) * 3 + y; break;
        case '-':
        case 'H':
          if (y > 1) --y;
          break;
        case '+':
        case 'P':
          if (y < 3) ++y;
          break;
        case ',':
        case 'K':
          if (x > 1) --x;
          break;
        case '.':
        case 'M':
          if (x < 4) ++x;
          break;
        case 'c':
          copytoclip();
          opt = noitem;
          ch = ' ';
          break;
        case 'v':
          copyfromclip();
          opt = noitem;
          ch = ' ';
          break;
        case 'l':
          opt = 9;
          ch = ' ';
          break;
        case 'm':
          showmap();
          opt = noitem;
          ch = ' ';
          break;
        case 's': savefile(0); break;
        case 'D': toggledeathstar(); break;
        default: break;
      }
    }
    if (ch != 27) carryout(opt);
  }
}

}  // namespace zandrel
