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

enum itemaction { noaction, choose, previous, next, previousgroup, nextgroup, back };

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
  while (ch != ' ' && ch != key::esc) {
    moveto(1, itemrow(c.item));
    outwrite("->");
    moveto(2, promptrow);
    outwrite(" Select item to change : ");
    chosen = 0;
    // An extended key acts by its scan code alone, so a capital H, P, K or M
    // typed on its own acts as the arrow of that scan code.
    int pressed = readhelpkey(keys) & 0xFF;
    ch = 0;
    moveto(1, itemrow(c.item));
    outwrite("  ");
    moveto(1, promptrow);
    switch (actionof(keys, pressed, noaction)) {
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
