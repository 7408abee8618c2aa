#include "editors/edittext.h"

#include <algorithm>

#include "editors/textitems.h"
#include "model/briefing.h"
#include "model/mission.h"
#include "ui/console.h"
#include "ui/getnumber.h"

namespace zandrel {

namespace {

constexpr int itemcount = 6;
constexpr int promptrow = 21;  // the select prompt; the item dialogues start here
constexpr int esc = 27;
// A typed title: more than the longest title a record holds (253 characters).
constexpr int nameroom = 256;

int itemrow(int item) { return item + 3; }

// The heading goes by console write, so its line feeds keep the column; each
// item's standard output line feed starts it at column 1 of the next row.
void showitems() {
  clearscreen();
  textcolor(14);
  conwrite("\n   General Mission & Briefing Editor\n");
  normalvideo();
  outwrite("\n   Mission Title       : ");
  for (int i = 0, n = titlelength(); i < n; ++i) outglyph(brief[3 + i]);
  outwrite("\n   Mission Length      : ");
  if (header[2] == 0)
    outwrite("20 minutes");
  else
    outprintf("%d minutes", header[2]);
  outwrite("\n   Escape Pods         : ");
  outwrite(header[4] == 0 ? "Captured" : "Rescued");
  outprintf("\n   Flight Instructions : (%d)", inst);
  outprintf("\n   Mission Background  : (%d pages)", page);
  outwrite("\n   Completion Message  : (3 lines)");
}

// The title keeps one byte fewer than the record holds, so a zero byte always
// ends it. A record of length below 2 holds no title byte: nothing is written,
// and its length bytes and marker (brief[0] to brief[2]) are never touched.
void edittitle() {
  outwrite("\n Title: ");
  char name[nameroom];
  int n = readline(name, sizeof name);
  int room = titlelength();
  int keep = std::max(0, std::min(n, room - 1));
  for (int i = 0; i < room; ++i) brief[3 + i] = i < keep ? static_cast<unsigned char>(name[i]) : 0;
}

// 0 (or an empty line) keeps the length; 0 itself stands for 20 minutes.
void editlength() {
  outwrite("\n Mission length: ");
  int n = getint(60, 0);
  if (n != 0) header[2] = static_cast<unsigned char>(n);
}

void editpods() {
  outwrite("\n Escape pods are (1.Captured, 2.Rescued): ");
  int n = getint(2, 0);
  if (n != 0) header[4] = static_cast<unsigned char>(n - 1);
}

void edititem(int item) {
  switch (item) {
    case 1: edittitle(); break;
    case 2: editlength(); break;
    case 3: editpods(); break;
    case 4: editflight(); break;
    case 5: editstory(); break;
    case 6: editfinish(); break;
    default: break;
  }
}

}  // namespace

void edittext() {
  const char* const cursor = "->";
  int cpos = 1;
  for (;;) {
    showitems();
    int menu = 0;
    int ch = 0;
    // An extended key comes as a zero byte, which does nothing, and then its
    // scan code: so the arrows act as H and P.
    while (ch != ' ' && ch != esc) {
      moveto(1, itemrow(cpos));
      outwrite(cursor);
      moveto(2, promptrow);
      outwrite(" Select item to change : ");
      menu = 0;
      ch = readkey();
      moveto(1, itemrow(cpos));
      outwrite("  ");
      moveto(1, promptrow);
      switch (ch) {
        case 13:
          ch = ' ';
          [[fallthrough]];
        case ' ': menu = cpos; break;
        case '+': case 'P': cpos = cpos == itemcount ? 1 : cpos + 1; break;
        case '-': case 'H': cpos = cpos == 1 ? itemcount : cpos - 1; break;
        default: break;
      }
    }
    if (ch == esc) return;
    edititem(menu);
  }
}

}  // namespace zandrel
