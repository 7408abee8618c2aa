#include "editors/itemchoice.h"

#include "console/console.h"
#include "console/keys.h"

namespace zandrel {

namespace {

constexpr int promptrow = 21;

int itemrow(int item) { return item + 3; }

}  // namespace

int chooseitem(itemchoice& c) {
  int chosen = 0;
  int ch = 0;
  while (ch != ' ' && ch != key::esc) {
    moveto(1, itemrow(c.item));
    outwrite("->");
    moveto(2, promptrow);
    outwrite(" Select item to change : ");
    chosen = 0;
    ch = readkey();
    moveto(1, itemrow(c.item));
    outwrite("  ");
    moveto(1, promptrow);
    // The arrows act by their scan codes, which follow the extended key's 0
    // as keys of their own; a capital H, P, K or M typed on its own does the same.
    switch (ch) {
      case key::enter: ch = ' '; [[fallthrough]];
      case ' ': chosen = c.item; break;
      case '-':
      case scan::up: c.item = c.item == 1 ? c.items : c.item - 1; break;
      case '+':
      case scan::down: c.item = c.item == c.items ? 1 : c.item + 1; break;
      case ',':
      case scan::left:
        if (c.groups == 0) break;
        c.group = c.group == 0 ? c.groups - 1 : c.group - 1;
        ch = ' ';
        break;
      case '.':
      case scan::right:
        if (c.groups == 0) break;
        c.group = c.group == c.groups - 1 ? 0 : c.group + 1;
        ch = ' ';
        break;
      default: break;
    }
  }
  c.esc = ch == key::esc;
  return chosen;
}

}  // namespace zandrel
