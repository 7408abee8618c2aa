#include "app/mainmenu.h"

#include <cstring>
#include <string>

#include "console/console.h"
#include "console/keys.h"
#include "console/leave.h"
#include "editors/editgroup.h"
#include "editors/editobj.h"
#include "editors/edittext.h"
#include "editors/groupops.h"
#include "editors/showmap.h"
#include "model/history.h"
#include "model/mission.h"
#include "model/playership.h"
#include "model/session.h"
#include "screens/grouplists.h"
#include "screens/keyhelp.h"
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
constexpr int saveitem = 6;
constexpr int loaditem = 9;
constexpr int noterow = 24;
constexpr int notecol = 30;

// Undo and redo (the session's changes). A step is what one operation from
// the menu did to the mission, seen from the menu: the mission as the menu
// showed it before and after (settled), so the menu's own fix of the player's
// craft number is never a step, and undoing an editor run also undoes the
// rules the editor applied on entry.
//
// The operation what has run: a step when it changed the mission. A load
// starts a new history; a save is no step (header byte 0 may go out as 2).
void settle(sessiondata& s, const char* what) {
  if (s.loadcount != s.settledload) {
    s.changes.clear();
    s.settledload = s.loadcount;
  } else if (what && !samemission(s.settled, s.mission)) {
    s.changes.changed(s.settled, what);
  }
  s.settled = s.mission;
}

std::string undoorredo(sessiondata& s, bool undo) {
  std::string what = undo ? s.changes.undo(s.mission) : s.changes.redo(s.mission);
  s.settled = s.mission;
  if (what.empty()) return undo ? "Nothing to undo." : "Nothing to redo.";
  return (undo ? "Undone: " : "Redone: ") + what + ".";
}

const char* itemname(int opt) { return opt >= 1 && opt <= 12 ? items[opt - 1] : nullptr; }

// What the item leaves to say on row 24 until the next key.
std::string carryout(sessiondata& s, int opt) {
  missiondata& m = s.mission;
  switch (opt) {
    case 1: editgroup(s); break;
    case 2: editobj(s); break;
    case 3: edittext(m); break;
    case 4: copyship(m); break;
    case 5: copyobj(m); break;
    case saveitem:
      // What the save says stays until a key: the menu's screen follows.
      if (saved r = savefile(m, 1); r != saved::declined && r != saved::cancelled) readkey();
      break;
    case 7: return addship(s);
    case 8: addobject(s); break;
    case loaditem:
      if (keepchanges(m)) loadfile(s);
      break;
    case 10: return delship(m);
    case 11: delobject(m); break;
    case 12: leave(0);
    default: break;
  }
  return {};
}

int gridcol(int a) { return 10 + 15 * (a - 1); }
int gridrow(int b) { return 20 + b; }

void drawgrid(int x, int y) {
  for (int a = 1; a <= 4; ++a) {
    for (int b = 1; b <= 3; ++b) {
      moveto(gridcol(a), gridrow(b));
      if (a == x && b == y) textbackground(color::blue);
      menuitem((a - 1) * 3 + b);
      normalvideo();
    }
  }
}

enum menuaction {
  noaction,
  choose,
  up,
  down,
  left,
  right,
  copy,
  paste,
  load,
  save,
  deathstar,
  undo,
  redo,
  map,
  leavemenu,
  highlight,  // a click: the item under it highlighted
  opengroup,  // a click: the listed group under it opened
};

// The item whose name is at a cell of the grid, or 0.
int itemat(int col, int row) {
  for (int a = 1; a <= 4; ++a) {
    for (int b = 1; b <= 3; ++b) {
      int item = (a - 1) * 3 + b;
      int width = static_cast<int>(std::strlen(itemname(item)));
      if (row == gridrow(b) && col >= gridcol(a) && col < gridcol(a) + width) return item;
    }
  }
  return 0;
}

// What a press of the left button does: on an item, highlights it, and on
// the item the click before highlighted (armed), carries it out; on a listed
// group, opens it. Anything else is no click here.
int clickaction(const missiondata& m, const mouseevent& e, int& x, int& y, int& armed,
                listedgroup& group) {
  if (e.what != mouseevent::press || e.button != 1) return noaction;
  if (int item = itemat(e.col, e.row)) {
    x = (item - 1) / 3 + 1;
    y = (item - 1) % 3 + 1;
    if (item == armed) return choose;
    armed = item;
    return highlight;
  }
  group = listedat(m, e.col, e.row);
  return group.group >= 0 ? opengroup : noaction;
}

// The arrows and F10 by their scan codes (see mainmenu()).
constexpr keybinding menubindings[] = {
    {on(scan::up, '-'), "Up  -", "highlight the item above", up},
    {on(scan::down, '+'), "Down  +", "highlight the item below", down},
    {on(scan::left, ','), "Left  ,", "highlight the item to the left", left},
    {on(scan::right, '.'), "Right  .", "highlight the item to the right", right},
    {on(key::enter, key::space), "Enter  space", "carry out the highlighted item", choose},
    {on('s'), "s", "save at once, without asking", save},
    {on('l'), "l", "load another mission", load},
    {on('c'), "c", "copy a ship group to the clipboard", copy},
    {on('v'), "v", "paste the clipboard onto a ship group", paste},
    {on(scan::f10), "D  F10", "toggle the Death Star", deathstar},
    {on('u'), "u", "undo the last change", undo},
    {on('r'), "r", "redo what was undone", redo},
    {on('m'), "m", "show the map of the mission", map},
    {on(key::esc), "Esc", "leave (asks to save changes)", leavemenu},
};

void toggledeathstar(missiondata& m) {
  moveto(notecol, noterow);
  if (m.header[missionfile::deathstarbyte] == 0) {
    m.header[missionfile::deathstarbyte] = 1;
    outwrite("Death Star Activated!");
  } else {
    outwrite("Death Star Removed   ");
    m.header[missionfile::deathstarbyte] = 0;
  }
}

}  // namespace

const keytable menukeys{"main menu", menubindings};

void menuitem(int item) {
  const char* name = itemname(item);
  conwrite(name ? name : "Unknown");
}

void mainmenu(sessiondata& s) {
  missiondata& m = s.mission;
  int opt = 1, x = 1, y = 1;
  int ch = 'a';
  const char* what = nullptr;  // the operation run since the screen was built
  std::string note;            // on row 24 until the next key
  int armed = 0;               // the item a click highlighted: a second click carries it out
  while (ch != key::esc) {
    shiplist(m);
    objectlist(m);
    ch = 'a';
    keepplayership(m);
    settle(s, what);
    what = nullptr;
    if (!note.empty()) {
      // One too long for its place starts the row.
      int room = screen::width - notecol + 1;
      moveto(static_cast<int>(note.size()) > room ? 1 : notecol, noterow);
      outwrite(note.c_str());
    }
    while (ch != ' ' && ch != key::esc) {
      drawgrid(x, y);
      moveto(79, 24);
      // An extended key acts by its scan code alone, so a capital H, P, K, M
      // or D typed on its own acts as the key of that scan code.
      int pressed = readhelpkey(menukeys, true);
      listedgroup group;
      int action;
      if (pressed == extkey(scan::mouse)) {
        // A click that does nothing changes nothing, the note included.
        action = clickaction(m, lastmouse(), x, y, armed, group);
        if (action == noaction) continue;
      } else {
        action = actionof(menukeys, pressed & 0xFF, noaction);
        armed = 0;
      }
      ch = 'a';
      if (!note.empty()) {
        moveto(1, noterow);
        cleareol();
        note.clear();
      }
      switch (action) {
        case choose:
          ch = ' ';
          opt = (x - 1) * 3 + y;
          break;
        case up:
          if (y > 1) --y;
          break;
        case down:
          if (y < 3) ++y;
          break;
        case left:
          if (x > 1) --x;
          break;
        case right:
          if (x < 4) ++x;
          break;
        case copy:
          copytoclip(s);
          opt = noitem;
          ch = ' ';
          break;
        case paste:
          copyfromclip(s);
          what = "Paste Ship";
          opt = noitem;
          ch = ' ';
          break;
        case load:
          opt = loaditem;
          ch = ' ';
          break;
        case save:
          // Refused at "Overwrite?": "Not written." stays until a key, then
          // the menu is rebuilt, as after the menu item's save.
          if (savefile(m, 0) == saved::refused) {
            readkey();
            opt = noitem;
            ch = ' ';
          }
          settle(s, nullptr);
          break;
        case deathstar:
          toggledeathstar(m);
          settle(s, "Death Star");
          break;
        case undo:
        case redo:
          note = undoorredo(s, action == undo);
          opt = noitem;
          ch = ' ';
          break;
        case map:
          showmap(s);
          what = "Map";  // the editors it opens may change the mission
          opt = noitem;
          ch = ' ';
          break;
        case leavemenu: ch = key::esc; break;
        case opengroup:
          if (group.ship)
            editgroupat(s, group.group);
          else
            editobjat(s, group.group);
          what = itemname(group.ship ? 1 : 2);
          opt = noitem;
          ch = ' ';
          break;
        default: break;
      }
    }
    armed = 0;
    if (ch != key::esc) {
      std::string said = carryout(s, opt);
      if (!said.empty()) note = said;
      if (opt != saveitem && opt != noitem) what = itemname(opt);
    }
  }
}

}  // namespace zandrel
