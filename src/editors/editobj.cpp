#include "editors/editobj.h"

#include <iterator>

#include "console/console.h"
#include "editors/itemchoice.h"
#include "model/colors.h"
#include "model/coordinates.h"
#include "model/fields.h"
#include "model/fieldtable.h"
#include "model/mission.h"
#include "model/objectkinds.h"
#include "model/objecttexts.h"
#include "model/session.h"
#include "model/vocabulary.h"
#include "screens/getnumber.h"
#include "screens/printers.h"

namespace zandrel {

namespace {

// Entries 1 to 16 down the left column, 17 to 32 down the right; entry N is
// code N + 17, in the normal colour whatever its type colour.
void asktype(unsigned char* rec) {
  constexpr fielddef type = fieldtable::objecttype;
  moveto(48, 3);
  outwrite("Space Object Types");
  for (int n = 1; n <= type.entries(); ++n) {
    if (n <= 16)
      moveto(41, n + 4);
    else
      moveto(59, n - 12);
    outprintf("%d. ", n);
    object(type.code(n));
  }
  moveto(1, 22);
  outwrite("  Object Type: ");
  getcode(rec, type);
}

void askowner(unsigned char* rec) {
  outwrite("\n  Side: 1.Default, 2.Alliance, 3.Imperial, 4.Freelance : ");
  getcode(rec, fieldtable::owner);
}

// All three values are stored: there is no answer that keeps one.
void asklocation(unsigned char* rec) {
  constexpr fielddef km = fieldtable::objectx;
  outwrite("\n  Location: X: ");
  float x = getfloat(km.hi, km.lo);
  outwrite("            Y: ");
  float y = getfloat(km.hi, km.lo);
  outwrite("            Z: ");
  float z = getfloat(km.hi, km.lo);
  setkm(rec, objfield::objx, x);
  setkm(rec, objfield::objy, y);
  setkm(rec, objfield::objz, z);
}

// Stored as typed, 0 included; a mine group counts mines along one side.
void askquantity(unsigned char* rec) {
  int n;
  if (ismine(getbyte(rec, objfield::objtype))) {
    outwrite("\n # of Mines per side (5 = 25 mines): ");
    n = getint(fieldtable::mines.hi, 0);
  } else {
    outwrite("\n # of objects: ");
    n = getint(fieldtable::quantity.hi, 0);
  }
  setbyte(rec, objfield::quantity, n);
}

// Asked for every type; the display shows it only where it means something.
void asklayout(unsigned char* rec) {
  moveto(48, 15);
  outwrite("Object configuration");
  moveto(48, 17);
  outwrite("1. Flat");
  moveto(48, 18);
  outwrite("2. Flat on edge");
  moveto(48, 19);
  outwrite("3. Broadside facing");
  moveto(48, 20);
  outwrite("4. Scatter");
  moveto(1, 22);
  outwrite(" Configuration: ");
  getcode(rec, fieldtable::layout);
}

// One item: its label on the display, its value after it, and its prompt.
struct objitem {
  const char* label;
  void (*show)(const unsigned char* rec);
  void (*ask)(unsigned char* rec);
};

// Down the display from row 4, one row each.
constexpr objitem items[] = {
    {"Object Type:     ",
     [](const unsigned char* rec) {
       int type = getbyte(rec, objfield::objtype);
       useobjcolor(type);
       object(type);
       normalvideo();
     },
     asktype},
    {"Owner:           ",
     [](const unsigned char* rec) { outwrite(fieldwords(rec, fieldtable::owner)); }, askowner},
    {"Location  ", [](const unsigned char* rec) { outwrite(objpositiontext(rec).c_str()); },
     asklocation},
    {"Quantity: ", [](const unsigned char* rec) { outprintf("%d", objectcount(rec)); },
     askquantity},
    {"Object Layout: ",
     [](const unsigned char* rec) {
       outwrite(grouplayouttext(getbyte(rec, objfield::objtype), getbyte(rec, objfield::layout)));
     },
     asklayout},
};
constexpr int itemcount = static_cast<int>(std::size(items));

// The heading goes by console write, so its line feeds keep the column; the
// first standard output line feed after it goes back to column 1 of row 4.
void showobj(const missiondata& m, int group) {
  const unsigned char* rec = m.obj[group];
  clearscreen();
  userole(role::heading);
  conprintf("\n   Object Group %d\n", group + 1);
  normalvideo();
  for (const objitem& i : items) {
    outwrite("\n   ");
    outwrite(i.label);
    i.show(rec);
  }
}

}  // namespace

void editobj(sessiondata& s) {
  int count = s.mission.objects[0];
  if (count == 0) return;
  moveto(2, 24);
  outwrite("Which object group? : ");
  int answer = getint(count, 0);
  editobjat(s, answer == 0 ? 0 : answer - 1);
}

void editobjat(sessiondata& s, int group, backto back) {
  missiondata& m = s.mission;
  int count = m.objects[0];
  if (group < 0 || group >= count) return;
  itemchoice c{1, itemcount, group, count};
  c.back = back;
  while (!c.esc) {
    showobj(m, c.group);
    if (int chosen = chooseitem(c)) items[chosen - 1].ask(m.obj[c.group]);
  }
  s.lastgroup = {false, c.group, s.loadcount};
}

}  // namespace zandrel
