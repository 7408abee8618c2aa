#include "editors/edittext.h"

#include <algorithm>
#include <iterator>

#include "console/console.h"
#include "editors/itemchoice.h"
#include "editors/textitems.h"
#include "model/briefing.h"
#include "model/fieldtable.h"
#include "model/generaltexts.h"
#include "model/mission.h"
#include "screens/getnumber.h"

namespace zandrel {

namespace {

// A typed title: more than the longest title a record holds (253 characters).
constexpr int nameroom = 256;

// The title as typed, cut to what its record keeps. A record of length below
// 2 holds no title byte: nothing is written, and its length bytes and marker
// (brief[0] to brief[2]) are never touched. The first title byte is part of
// the marker too: loading finds the text block by ">" followed by a byte
// above 2, and with a zero there the next load would take other bytes of the
// briefing file for the text block and write into them.
void edittitle(missiondata& m) {
  outwrite("\n Title: ");
  char name[nameroom];
  int n = readline(name, sizeof name);
  puttitle(m, name, n);
}

// 0 (or an empty line) keeps the length; 0 itself stands for 20 minutes.
void editlength(missiondata& m) {
  outwrite("\n Mission length: ");
  int n = getint(fieldtable::length.hi, 0);
  if (n != 0) m.header[fieldtable::length.at] = static_cast<unsigned char>(n);
}

void editpods(missiondata& m) {
  outwrite("\n Escape pods are (1.Captured, 2.Rescued): ");
  getcode(m.header, fieldtable::pods);
}

// The title, the instructions and the pages are the briefing's: a mission
// loaded without its briefing has none, and an edit of them would be lost.
// Said until a key instead.
bool nobriefing(const missiondata& m) {
  if (m.briefloaded) return false;
  outwrite("\n This mission has no briefing: no title, instructions or pages to edit.");
  readkey();
  return true;
}

// One item: its name on the screen, its value after it, its editor, and
// whether it is the briefing's.
struct textitem {
  const char* name;
  void (*show)(const missiondata& m);
  void (*edit)(missiondata& m);
  bool briefing;
};

// Down the screen from row 4, one row each.
constexpr textitem items[] = {
    {"Mission Title",
     [](const missiondata& m) {
       for (int i = 0, n = titlelength(m); i < n; ++i) outglyph(m.brief[titleat + i]);
     },
     edittitle, true},
    {"Mission Length", [](const missiondata& m) { outwrite(lengthtext(m).c_str()); }, editlength,
     false},
    {"Escape Pods", [](const missiondata& m) { outwrite(podstext(m)); }, editpods, false},
    {"Flight Instructions", [](const missiondata& m) { outprintf("(%d)", m.inst); }, editflight,
     true},
    {"Mission Background", [](const missiondata& m) { outprintf("(%d pages)", m.page); }, editstory,
     true},
    {"Completion Message", [](const missiondata&) { outwrite("(3 lines)"); }, editfinish, false},
};
constexpr int itemcount = static_cast<int>(std::size(items));

// The heading goes by console write, so its line feeds keep the column; each
// item's standard output line feed starts it at column 1 of the next row.
void showitems(const missiondata& m) {
  clearscreen();
  userole(role::generalheading);
  conwrite("\n   General Mission & Briefing Editor\n");
  normalvideo();
  for (const textitem& i : items) {
    outprintf("\n   %-20s: ", i.name);
    i.show(m);
  }
}

}  // namespace

void edittext(missiondata& m) {
  itemchoice c{1, itemcount};
  for (;;) {
    showitems(m);
    int menu = chooseitem(c);
    if (c.esc) return;
    if (menu == 0) continue;
    const textitem& chosen = items[menu - 1];
    if (!chosen.briefing || !nobriefing(m)) chosen.edit(m);
  }
}

}  // namespace zandrel
