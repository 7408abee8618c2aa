#include "editors/shipdisplay.h"

#include <string>

#include "console/console.h"
#include "model/arrival.h"
#include "model/bearing.h"
#include "model/colors.h"
#include "model/coordinates.h"
#include "model/fields.h"
#include "model/fieldtable.h"
#include "model/grouprules.h"
#include "model/mission.h"
#include "model/shiptexts.h"
#include "model/vocabulary.h"
#include "screens/printers.h"

namespace zandrel {

namespace {

using namespace shipfield;

// Text fields are raw bytes from the file: every one goes out as a glyph.
void showbytes(const unsigned char* rec, int at, int count) {
  for (int i = 0; i < count; ++i) outglyph(rec[at + i]);
}

void showtarget(const unsigned char* rec, int at, int ships) {
  std::string t = targettext(rec, at, ships);
  if (!t.empty()) outprintf(" -> %s", t.c_str());
}

void line(int row, const char* label) {
  moveto(1, row);
  outwrite(label);
}

}  // namespace

void showgroup(missiondata& m, int group) {
  unsigned char* rec = m.buf[group];
  bool first = group == 0;
  keepplayer(rec, first);

  clearscreen();
  moveto(1, 2);
  userole(role::heading);
  conprintf("   Ship Group %d", group + 1);
  normalvideo();

  line(4, "   Designation:   ");
  textcolor(sidecolor(getbyte(rec, side)));
  for (int i = 0, n = textlen(rec, designation); i < n; ++i) conglyph(rec[designation + i]);
  normalvideo();

  line(5, "   Cargo:         ");
  showbytes(rec, cargo, textsize);

  line(6, "   Special: ");
  if (specialshown(rec))
    outprintf("(%d)   ", getbyte(rec, specialship) + 1);
  else
    outwrite("      ");
  showbytes(rec, specialcargo, textsize);

  line(7, "");
  outprintf("   Ships: %d ", getbyte(rec, shipcount));
  if (first) outprintf("(#%d)", getbyte(rec, playership));
  outwrite(" in ");
  form(getbyte(rec, formation));

  line(8, "   Side: ");
  outwrite(fieldwords(rec, fieldtable::side));

  line(9, "   Type: ");
  shiptype(getbyte(rec, crafttype));
  if (const char* c = fieldwords(rec, fieldtable::handicap); *c) outprintf("  %s", c);

  line(10, "");
  outprintf("   Waves: %d", getbyte(rec, waves));

  line(11, "   Level: ");
  outwrite(fieldwords(rec, fieldtable::level));

  line(12, "   Location  ");
  outwrite(positiontext(rec, 1).c_str());
  line(13, "   Dest:     ");
  outwrite(positiontext(rec, 2).c_str());

  line(14, "   Arrival time: ");
  showarrival(getbyte(rec, arrivetime));

  line(15, "   Arrive:       ");
  outwrite(arrivetext(rec).c_str());

  line(16, "   Mothership:   ");
  outwrite(mothertext(rec).c_str());

  line(17, "   Color: ");
  // The known colours take 8 columns, "???" 7.
  int c = getbyte(rec, shipfield::color);
  outprintf(fieldtable::color.takes(c) ? "%-8s" : "%-7s", fieldtable::color.words(c));
  if (first) {
    outwrite("Initial Speed: ");
  } else {
    outwrite("Docking Duration: ");
  }
  outwrite(speeddocktext(rec, first).c_str());

  line(18, "   Command: ");
  command(getbyte(rec, order));
  showtarget(rec, target1, m.ships[0]);
  showtarget(rec, target2, m.ships[0]);

  line(19, "   Mission: ");
  mission(getbyte(rec, goal));

  fix f = fixof(m, group);
  moveto(40, 2);
  outwrite("Target bearing   Range from 1st ship");
  moveto(40, 4);
  outprintf("%5.2f degrees    %5.2f  kilometers   ", f.bearing, f.range);
}

}  // namespace zandrel
