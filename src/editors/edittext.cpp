#include "editors/edittext.h"

#include <algorithm>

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

constexpr int itemcount = 6;
// A typed title: more than the longest title a record holds (253 characters).
constexpr int nameroom = 256;

// The heading goes by console write, so its line feeds keep the column; each
// item's standard output line feed starts it at column 1 of the next row.
void showitems() {
  clearscreen();
  textcolor(color::yellow);
  conwrite("\n   General Mission & Briefing Editor\n");
  normalvideo();
  outwrite("\n   Mission Title       : ");
  for (int i = 0, n = titlelength(current); i < n; ++i) outglyph(current.brief[titleat + i]);
  outwrite("\n   Mission Length      : ");
  outwrite(lengthtext(current).c_str());
  outwrite("\n   Escape Pods         : ");
  outwrite(podstext(current));
  outprintf("\n   Flight Instructions : (%d)", current.inst);
  outprintf("\n   Mission Background  : (%d pages)", current.page);
  outwrite("\n   Completion Message  : (3 lines)");
}

// The title as typed, cut to what its record keeps. A record of length below
// 2 holds no title byte: nothing is written, and its length bytes and marker
// (brief[0] to brief[2]) are never touched. The first title byte is part of
// the marker too: loading finds the text block by ">" followed by a byte
// above 2, and with a zero there the next load would take other bytes of the
// briefing file for the text block and write into them.
void edittitle() {
  outwrite("\n Title: ");
  char name[nameroom];
  int n = readline(name, sizeof name);
  puttitle(current, name, n);
}

// 0 (or an empty line) keeps the length; 0 itself stands for 20 minutes.
void editlength() {
  outwrite("\n Mission length: ");
  int n = getint(fieldtable::length.hi, 0);
  if (n != 0) current.header[fieldtable::length.at] = static_cast<unsigned char>(n);
}

void editpods() {
  outwrite("\n Escape pods are (1.Captured, 2.Rescued): ");
  getcode(current.header, fieldtable::pods);
}

// The title, the instructions and the pages are the briefing's: a mission
// loaded without its briefing has none, and an edit of them would be lost.
// Said until a key instead.
bool nobriefing() {
  if (current.briefloaded) return false;
  outwrite("\n This mission has no briefing: no title, instructions or pages to edit.");
  readkey();
  return true;
}

void edititem(int item) {
  switch (item) {
    case 1:
      if (!nobriefing()) edittitle();
      break;
    case 2: editlength(); break;
    case 3: editpods(); break;
    case 4:
      if (!nobriefing()) editflight();
      break;
    case 5:
      if (!nobriefing()) editstory();
      break;
    case 6: editfinish(); break;
    default: break;
  }
}

}  // namespace

void edittext() {
  itemchoice c{1, itemcount};
  for (;;) {
    showitems();
    int menu = chooseitem(c);
    if (c.esc) return;
    edititem(menu);
  }
}

}  // namespace zandrel
