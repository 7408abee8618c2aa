#include "screens/grouplists.h"

#include "console/console.h"
#include "model/briefing.h"
#include "model/colors.h"
#include "model/fields.h"
#include "model/mission.h"
#include "model/objectkinds.h"
#include "model/vocabulary.h"
#include "screens/printers.h"

namespace zandrel {

namespace {

// Rows 4 to 20 hold the lists; later groups are not shown but stay valid at
// every prompt that asks for a group.
constexpr int listrows = 17;
constexpr int namecells = 9;  // designation bytes shown, whatever they hold
constexpr int objectcol = 46;

int listed(int count) { return count < listrows + 1 ? count : listrows; }

// The title record: length byte, a second length byte, the ">" marker, then
// the title. Every byte of the slot is shown, zero bytes as blanks; the
// length byte can be at most 255, so the slot always lies inside brief.
void missiontitle(const missiondata& m) {
  int len = m.brief[0];
  moveto(38 - len / 2, 2);
  outwrite("(");
  for (int i = 0; i < len - 1; ++i) conglyph(m.brief[titleat + i]);
  outwrite(")\n");
}

}  // namespace

void shiplist(const missiondata& m) {
  clearscreen();
  userole(role::programname);
  conwrite("                           Zandrel\n");
  userole(role::missiontitle);
  missiontitle(m);
  normalvideo();
  outwrite("  Group  Name      #    Type");
  int n = listed(m.ships[0]);
  for (int i = 1; i <= n; ++i) {
    const unsigned char* rec = m.buf[i - 1];
    outprintf("\n  %d.\t", i);
    textcolor(sidecolor(getbyte(rec, shipfield::side)));
    for (int k = 0; k < namecells; ++k) conglyph(rec[shipfield::designation + k]);
    normalvideo();
    outprintf("  %d  ", getbyte(rec, shipfield::shipcount));
    shiptype(getbyte(rec, shipfield::crafttype));
  }
}

void objectlist(const missiondata& m) {
  moveto(objectcol, 3);
  outwrite("Object   Type");
  int n = listed(m.objects[0]);
  for (int i = 1; i <= n; ++i) {
    const unsigned char* rec = m.obj[i - 1];
    int type = rec[objfield::objtype];
    moveto(objectcol, 3 + i);
    outprintf("  %d.     ", i);
    useobjcolor(type);
    object(type);
    normalvideo();
    if (ismine(type)) {
      int q = rec[objfield::quantity];
      outprintf(" (%d)", q * q);
    }
  }
}

listedgroup listedat(const missiondata& m, int col, int row) {
  bool ship = col < objectcol;
  int n = listed(ship ? m.ships[0] : m.objects[0]);
  int i = row - 3;  // group i (from 1) on row 3 + i in both lists
  if (i < 1 || i > n || col < 1 || col > screen::width) return {ship, -1};
  return {ship, i - 1};
}

}  // namespace zandrel
