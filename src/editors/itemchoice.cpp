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

enum itemaction { noaction, choose, previous, next, previousgroup, nextgroup, back, pointed };

// The arrows by their scan codes (see chooseitem()). The group keys come
// last: a screen without groups shows the rows before them.
constexpr keybinding itembindings[] = {
    {on(scan::up, '-'), "Up  -", "move the arrow to the item above", previous},
    {on(scan::down, '+'), "Down  +", "move the arrow to the item below", next},
    {on(key::enter, key::space), "Enter  space", "change the item under the arrow", choose},
    {on(key::esc), "Esc", "back to the main menu", back},
    {on(scan::left, ','), "Left  ,", "the previous group", previousgroup},
    {on(scan::right, '.'), "Right  .", "the next group", nextgroup},
};
constexpr size_t groupless = 4;
constexpr size_t escrow = 3;

// A press of the left button on an item's row moves the arrow there; the
// second click of a double click on the row the first moved it to (primed)
// changes the item. Every other cell, the title's group number among them,
// is no click here.
int clickaction(itemchoice& c, const mouseevent& e, bool& primed) {
  if (e.what == mouseevent::release) return noaction;  // the press did it all
  bool wasprimed = primed;
  primed = false;
  int item = e.row - 3;
  if (e.what != mouseevent::press || e.button != 1 || item < 1 || item > c.items) return noaction;
  if (e.clicks == 2 && wasprimed && item == c.item) return choose;
  primed = true;
  c.item = item;
  return pointed;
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
  int chosen = 0;
  int ch = 0;
  bool primed = false;  // the last click moved the arrow
  while (ch != ' ' && ch != key::esc) {
    moveto(1, itemrow(c.item));
    outwrite("->");
    moveto(2, promptrow);
    outwrite(" Select item to change : ");
    chosen = 0;
    // An extended key acts by its scan code alone, so a capital H, P, K or M
    // typed on its own acts as the arrow of that scan code.
    int pressed = readhelpkey(keys, true);
    int action = noaction;
    if (pressed == extkey(scan::mouse)) {
      int was = c.item;
      action = clickaction(c, lastmouse(), primed);
      if (action == noaction) continue;  // nothing changes, the arrow's row included
      if (action == pointed) {
        moveto(1, itemrow(was));
        outwrite("  ");
        continue;
      }
    } else {
      action = actionof(keys, pressed & 0xFF, noaction);
      primed = false;
    }
    ch = 0;
    moveto(1, itemrow(c.item));
    outwrite("  ");
    moveto(1, promptrow);
    switch (action) {
      case choose:
        ch = ' ';
        chosen = c.item;
        break;
      case previous: c.item = c.item == 1 ? c.items : c.item - 1; break;
      case next: c.item = c.item == c.items ? 1 : c.item + 1; break;
      case previousgroup:
        c.group = c.group == 0 ? c.groups - 1 : c.group - 1;
        ch = ' ';
        break;
      case nextgroup:
        c.group = c.group == c.groups - 1 ? 0 : c.group + 1;
        ch = ' ';
        break;
      case back: ch = key::esc; break;
      default: break;
    }
  }
  c.esc = ch == key::esc;
  return chosen;
}

}  // namespace zandrel
