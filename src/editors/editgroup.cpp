#include "editors/editgroup.h"

#include <algorithm>

#include "editors/shipdisplay.h"
#include "editors/shippositions.h"
#include "editors/shipprompts.h"
#include "model/mission.h"
#include "model/playership.h"
#include "ui/console.h"
#include "ui/getnumber.h"

namespace zandrel {

namespace {

constexpr int itemcount = 16;
constexpr int promptrow = 21;  // the select prompt; the prompts start here
constexpr int esc = 27;

// Item n is shown on row n + 3; its mark stands at column 1.
int itemrow(int item) { return item + 3; }

void askitem(int item, int group) {
  switch (item) {
    case 1: askdesignation(group); break;
    case 2: askcargo(group); break;
    case 3: askspecial(group); break;
    case 4: askships(group); break;
    case 5: askside(group); break;
    case 6: asktype(group); break;
    case 7: askwaves(group); break;
    case 8: asklevel(group); break;
    case 9: asklocation(group); break;
    case 10: askdestination(group); break;
    case 11: askarrival(group); break;
    case 12: askarriveafter(group); break;
    case 13: askmothership(group); break;
    case 14: askcolor(group); break;
    case 15: askcommand(group); break;
    case 16: askmission(group); break;
    default: break;
  }
}

}  // namespace

// A mission without ship groups has nothing to edit: the editor returns at
// once rather than open a record that is not part of it.
void editgroup() {
  int count = std::min<int>(ships[0], shipslots);
  if (count == 0) return;
  keepplayership();
  moveto(2, 24);
  outwrite("Which ship group? : ");
  int answer = getint(count, 0);
  int group = answer == 0 ? 0 : answer - 1;

  int item = 1;
  int ch = 0;
  while (ch != esc) {
    showgroup(group);
    int chosen = 0;
    ch = 0;
    // An extended key is a zero byte, ignored, and then its scan code, which
    // acts on a pass of its own: so H, P, K and M typed alone act as arrows.
    while (ch != ' ' && ch != esc) {
      moveto(1, itemrow(item));
      outwrite("->");
      moveto(2, promptrow);
      outwrite(" Select item to change : ");
      chosen = 0;
      ch = readkey();
      moveto(1, itemrow(item));
      outwrite("  ");
      moveto(1, promptrow);
      switch (ch) {
        case 13:
          ch = ' ';
          [[fallthrough]];
        case ' ': chosen = item; break;
        case 'H': case '-': item = item == 1 ? itemcount : item - 1; break;
        case 'P': case '+': item = item == itemcount ? 1 : item + 1; break;
        case 'K': case ',':
          group = group == 0 ? count - 1 : group - 1;
          ch = ' ';
          break;
        case 'M': case '.':
          group = group == count - 1 ? 0 : group + 1;
          ch = ' ';
          break;
        default: break;
      }
    }
    if (chosen != 0) askitem(chosen, group);
  }
}

}  // namespace zandrel
