#include "app/mainmenu.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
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

// What the keys have done since the screen was last built, and the highlight,
// which lives as long as the menu; the session the menu works on.
struct menuturn {
  sessiondata& s;
  explicit menuturn(sessiondata& session) : s(session) {}
  int x = 1, y = 1;            // the highlighted item's column (1 to 4) and row (1 to 3)
  bool rebuild = false;        // the screen is built anew before the next key
  bool leave = false;          // Esc: the menu returns
  const char* what = nullptr;  // the step the last row made, as undo names it
  std::string note;            // on row 24 until the next key
  listedgroup clicked;         // the listed group a click opens
};

using menuaction = void (*)(menuturn&);

// What follows a row carried out: the menu's screen as it is, or built anew.
enum class after { kept, rebuilt };

// One row of the menu: an item of the grid, a key, or both.
struct menurow {
  const char* name;  // the item's text in the grid; nullptr for a key alone
  keybinding key;    // its keys and its line in the help; none for an item alone
  menuaction run;
  const char* undo;  // the step it makes, as undo and redo name it; nullptr: none
  after then;
};

// An item of the grid, whose step undo names as the item.
constexpr menurow griditem(const char* name, menuaction run, keybinding key = {}) {
  return {name, key, run, name, after::rebuilt};
}

// A key alone.
constexpr menurow hotkey(keybinding key, menuaction run, after then = after::kept,
                         const char* undo = nullptr) {
  return {nullptr, key, run, undo, then};
}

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

void carryhighlighted(menuturn& t);

// The rows with names are the grid's twelve items, numbered down each column
// of the 4 x 3 grid; the rows with keys are those the help lists, in its
// order. The arrows and F10 go by their scan codes (see mainmenu()).
constexpr menurow menurows[] = {
    hotkey({on(scan::up, '-'), "Up  -", "highlight the item above"},
           [](menuturn& t) { t.y = std::max(t.y - 1, 1); }),
    hotkey({on(scan::down, '+'), "Down  +", "highlight the item below"},
           [](menuturn& t) { t.y = std::min(t.y + 1, 3); }),
    hotkey({on(scan::left, ','), "Left  ,", "highlight the item to the left"},
           [](menuturn& t) { t.x = std::max(t.x - 1, 1); }),
    hotkey({on(scan::right, '.'), "Right  .", "highlight the item to the right"},
           [](menuturn& t) { t.x = std::min(t.x + 1, 4); }),
    hotkey({on(key::enter, key::space), "Enter  space", "carry out the highlighted item"},
           carryhighlighted),
    // Refused at "Overwrite?": "Not written." stays until a key, then the
    // menu is rebuilt, as after the menu item's save.
    hotkey({on('s'), "s", "save at once, without asking"},
           [](menuturn& t) {
             if (savefile(t.s.mission, 0) != saved::refused) return;
             readkey();
             t.rebuild = true;
           }),
    griditem("Edit Ships", [](menuturn& t) { editgroup(t.s); }),
    griditem("Edit Objects", [](menuturn& t) { editobj(t.s); }),
    griditem("Edit General", [](menuturn& t) { edittext(t.s.mission); }),
    griditem("Copy Ship", [](menuturn& t) { copyship(t.s.mission); }),
    griditem("Copy Object", [](menuturn& t) { copyobj(t.s.mission); }),
    // What the save says stays until a key: the menu's screen follows.
    {"Save Mission",
     {},
     [](menuturn& t) {
       if (saved r = savefile(t.s.mission, 1); r != saved::declined && r != saved::cancelled)
         readkey();
     },
     nullptr,
     after::rebuilt},
    griditem("Add Ship", [](menuturn& t) { t.note = addship(t.s); }),
    griditem("Add Object", [](menuturn& t) { addobject(t.s); }),
    griditem("Load Mission",
             [](menuturn& t) {
               if (keepchanges(t.s.mission)) loadfile(t.s);
             },
             {on('l'), "l", "load another mission"}),
    griditem("Delete Ship", [](menuturn& t) { t.note = delship(t.s.mission); }),
    griditem("Delete Object", [](menuturn& t) { delobject(t.s.mission); }),
    griditem("Exit Zandrel", [](menuturn&) { leave(0); }),
    hotkey(
        {on('c'), "c", "copy a ship group to the clipboard"}, [](menuturn& t) { copytoclip(t.s); },
        after::rebuilt),
    hotkey(
        {on('v'), "v", "paste the clipboard onto a ship group"},
        [](menuturn& t) { copyfromclip(t.s); }, after::rebuilt, "Paste Ship"),
    hotkey(
        {on(scan::f10), "D  F10", "toggle the Death Star"},
        [](menuturn& t) { toggledeathstar(t.s.mission); }, after::kept, "Death Star"),
    hotkey(
        {on('u'), "u", "undo the last change"}, [](menuturn& t) { t.note = undoorredo(t.s, true); },
        after::rebuilt),
    hotkey(
        {on('r'), "r", "redo what was undone"},
        [](menuturn& t) { t.note = undoorredo(t.s, false); }, after::rebuilt),
    // The editors the map opens may change the mission.
    hotkey(
        {on('m'), "m", "show the map of the mission"}, [](menuturn& t) { showmap(t.s); },
        after::rebuilt, "Map"),
    hotkey({on(key::esc), "Esc", "leave (asks to save changes)"},
           [](menuturn& t) { t.leave = true; }),
};

constexpr int gridsize = 12;

constexpr std::array<const menurow*, gridsize> grid = [] {
  std::array<const menurow*, gridsize> items{};
  int n = 0;
  for (const menurow& r : menurows)
    if (r.name) items[n++] = &r;
  return items;
}();
static_assert(std::count_if(std::begin(menurows), std::end(menurows),
                            [](const menurow& r) { return r.name != nullptr; }) == gridsize);

constexpr auto menubindings = bindingsof<keyedrows(menurows)>(menurows);

// The row's step is what it did, unless a row it carries out names its own.
void carry(menuturn& t, const menurow& r) {
  t.what = r.undo;
  if (r.then == after::rebuilt) t.rebuild = true;
  r.run(t);
}

// The item at column a (1 to 4) and row b (1 to 3) of the grid.
const menurow& gridat(int a, int b) { return *grid[(a - 1) * 3 + b - 1]; }

void carryhighlighted(menuturn& t) { carry(t, gridat(t.x, t.y)); }

int gridcol(int a) { return 10 + 15 * (a - 1); }
int gridrow(int b) { return 20 + b; }

void drawgrid(int x, int y) {
  for (int a = 1; a <= 4; ++a) {
    for (int b = 1; b <= 3; ++b) {
      moveto(gridcol(a), gridrow(b));
      if (a == x && b == y) userole(role::highlight);
      conwrite(gridat(a, b).name);
      normalvideo();
    }
  }
}

// The listed group a click chose, opened in its editor; its step is named
// as the editor's item (Edit Ships or Edit Objects, the grid's first two).
void openclicked(menuturn& t) {
  if (t.clicked.ship)
    editgroupat(t.s, t.clicked.group);
  else
    editobjat(t.s, t.clicked.group);
  t.what = gridat(1, t.clicked.ship ? 1 : 2).undo;
  t.rebuild = true;
}

void highlighted(menuturn&) {}

// What a press of the left button does: on an item, highlights it, and on
// the item the click before highlighted (armed), carries it out; on a listed
// group, opens it. Anything else is no click here: nullptr.
menuaction clickaction(const mouseevent& e, menuturn& t, const menurow*& armed) {
  if (e.what != mouseevent::press || e.button != 1) return nullptr;
  for (int a = 1; a <= 4; ++a) {
    for (int b = 1; b <= 3; ++b) {
      const menurow& r = gridat(a, b);
      int width = static_cast<int>(std::strlen(r.name));
      if (e.row != gridrow(b) || e.col < gridcol(a) || e.col >= gridcol(a) + width) continue;
      t.x = a;
      t.y = b;
      if (&r == armed) return carryhighlighted;
      armed = &r;
      return highlighted;
    }
  }
  t.clicked = listedat(t.s.mission, e.col, e.row);
  return t.clicked.group >= 0 ? openclicked : nullptr;
}

}  // namespace

const keytable menukeys{"main menu", menubindings};

void menuitem(int item) {
  conwrite(item >= 1 && item <= gridsize ? grid[item - 1]->name : "Unknown");
}

void mainmenu(sessiondata& s) {
  menuturn t(s);
  while (!t.leave) {
    shiplist(s.mission);
    objectlist(s.mission);
    keepplayership(s.mission);
    settle(s, t.what);
    t.what = nullptr;
    t.rebuild = false;
    if (!t.note.empty()) {
      // One too long for its place starts the row.
      int room = screen::width - notecol + 1;
      moveto(static_cast<int>(t.note.size()) > room ? 1 : notecol, noterow);
      outwrite(t.note.c_str());
    }
    const menurow* armed = nullptr;  // the item a click highlighted: a second click carries it out
    while (!t.rebuild && !t.leave) {
      drawgrid(t.x, t.y);
      moveto(79, 24);
      // An extended key acts by its scan code alone, so a capital H, P, K, M
      // or D typed on its own acts as the key of that scan code.
      int pressed = readhelpkey(menukeys, true);
      menuaction click = nullptr;
      const menurow* row = nullptr;
      if (pressed == extkey(scan::mouse)) {
        // A click that does nothing changes nothing, the note included.
        click = clickaction(lastmouse(), t, armed);
        if (!click) continue;
      } else {
        row = rowof(menurows, menukeys, pressed & 0xFF);
        armed = nullptr;
      }
      if (!t.note.empty()) {
        moveto(1, noterow);
        cleareol();
        t.note.clear();
      }
      if (row) carry(t, *row);
      if (click) click(t);
      // What a key does in place is a step at once; what rebuilds the
      // screen is one when the screen is rebuilt.
      if (!t.rebuild && !t.leave) {
        settle(s, t.what);
        t.what = nullptr;
      }
    }
  }
}

}  // namespace zandrel
