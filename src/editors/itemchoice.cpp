#include "editors/itemchoice.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "console/console.h"
#include "console/keys.h"
#include "screens/keyhelp.h"

namespace zandrel {

namespace {

constexpr int promptrow = 21;

int itemrow(int item) { return item + 3; }

// One key loop's state: the choice, and how the loop ends.
struct choiceturn {
  itemchoice& c;
  int chosen = 0;      // the item chosen, or 0
  bool ended = false;  // the key loop ends: an item chosen, a group step or Esc
};

struct choicerow {
  keybinding key;
  void (*run)(choiceturn&);
};

void chooseunder(choiceturn& t) {
  t.chosen = t.c.item;
  t.ended = true;
}

// The arrows by their scan codes (see chooseitem()). The group keys come
// last: a screen without groups shows the rows before them.
constexpr choicerow itemrows[] = {
    {{on(scan::up, '-'), "Up  -", "move the arrow to the item above"},
     [](choiceturn& t) { t.c.item = t.c.item == 1 ? t.c.items : t.c.item - 1; }},
    {{on(scan::down, '+'), "Down  +", "move the arrow to the item below"},
     [](choiceturn& t) { t.c.item = t.c.item == t.c.items ? 1 : t.c.item + 1; }},
    {{on(key::enter, key::space), "Enter  space", "change the item under the arrow"}, chooseunder},
    {{on(key::esc), "Esc", "back to the main menu"},
     [](choiceturn& t) {
       t.c.esc = true;
       t.ended = true;
     }},
    {{on(scan::left, ','), "Left  ,", "the previous group"},
     [](choiceturn& t) {
       t.c.group = t.c.group == 0 ? t.c.groups - 1 : t.c.group - 1;
       t.ended = true;
     }},
    {{on(scan::right, '.'), "Right  .", "the next group"},
     [](choiceturn& t) {
       t.c.group = t.c.group == t.c.groups - 1 ? 0 : t.c.group + 1;
       t.ended = true;
     }},
};
constexpr auto itembindings = bindingsof<keyedrows(itemrows)>(itemrows);
constexpr size_t groupless = 4;
constexpr size_t escrow = 3;

enum class click { nothing, pointed, chosen };

// A press of the left button on an item's row moves the arrow there; the
// second click of a double click on the row the first moved it to (primed)
// changes the item. Every other cell, the title's group number among them,
// is no click here.
click clickaction(itemchoice& c, const mouseevent& e, bool& primed) {
  if (e.what == mouseevent::release) return click::nothing;  // the press did it all
  bool wasprimed = primed;
  primed = false;
  int item = e.row - 3;
  if (e.what != mouseevent::press || e.button != 1 || item < 1 || item > c.items)
    return click::nothing;
  if (e.clicks == 2 && wasprimed && item == c.item) return click::chosen;
  primed = true;
  c.item = item;
  return click::pointed;
}

}  // namespace

const keytable itemkeys{"choosing an item", itembindings};
const keytable grouplessitemkeys{"choosing an item", std::span(itembindings).first(groupless)};

int chooseitem(itemchoice& c) {
  const keytable& shown = c.groups == 0 ? grouplessitemkeys : itemkeys;
  // Opened from the map, Esc goes back there, and the help says so.
  std::array<keybinding, std::size(itembindings)> rows;
  std::copy(std::begin(itembindings), std::end(itembindings), rows.begin());
  rows[escrow].does = "back to the map";
  const keytable frommap{shown.title, std::span(rows).first(shown.bindings.size())};
  const keytable& keys = c.back == backto::map ? frommap : shown;
  choiceturn t{c};
  c.esc = false;
  bool primed = false;  // the last click moved the arrow
  while (!t.ended) {
    moveto(1, itemrow(c.item));
    outwrite("->");
    moveto(2, promptrow);
    outwrite(" Select item to change : ");
    // An extended key acts by its scan code alone, so a capital H, P, K or M
    // typed on its own acts as the arrow of that scan code.
    int pressed = readhelpkey(keys, true);
    void (*act)(choiceturn&) = nullptr;
    if (pressed == extkey(scan::mouse)) {
      int was = c.item;
      click k = clickaction(c, lastmouse(), primed);
      if (k == click::nothing) continue;  // nothing changes, the arrow's row included
      if (k == click::pointed) {
        moveto(1, itemrow(was));
        outwrite("  ");
        continue;
      }
      act = chooseunder;  // the second click of a double click
    } else {
      if (const choicerow* row = rowof(itemrows, keys, pressed & 0xFF)) act = row->run;
      primed = false;
    }
    moveto(1, itemrow(c.item));
    outwrite("  ");
    moveto(1, promptrow);
    if (act) act(t);
  }
  return t.chosen;
}

}  // namespace zandrel
