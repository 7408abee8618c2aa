#include "editors/itemchoice.h"

#include "console/console.h"

namespace zandrel {

namespace {

constexpr int promptrow = 21;
constexpr int esc = 27;

int itemrow(int item) { return item + 3; }

}  // namespace

int chooseitem(itemchoice& c) {
  int chosen = 0;
  int ch = 0;
  while (ch != ' ' && ch != esc) {
    moveto(1, itemrow(c.item));
    outwrite("->");
    moveto(2, promptrow);
    outwrite(" Select item to change : ");
    chosen = 0;
    ch = readkey();
    moveto(1, itemrow(c.item));
    outwrite("  ");
    moveto(1, promptrow);
    switch (ch) {
      case 13: ch = ' '; [[fallthrough]];
      case ' ': chosen = c.item; break;
      case '-':
      case 'H': c.item = c.item == 1 ? c.items : c.item - 1; break;
      case '+':
      case 'P': c.item = c.item == c.items ? 1 : c.item + 1; break;
      case ',':
      case 'K':
        if (c.groups == 0) break;
        c.group = c.group == 0 ? c.groups - 1 : c.group - 1;
        ch = ' ';
        break;
      case '.':
      case 'M':
        if (c.groups == 0) break;
        c.group = c.group == c.groups - 1 ? 0 : c.group + 1;
        ch = ' ';
        break;
      default: break;
    }
  }
  c.esc = ch == esc;
  return chosen;
}

}  // namespace zandrel
