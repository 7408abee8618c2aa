/*
 * Turns one ship group's raw record into a screen of labelled rows. A constant table pairs each
 * label with a small function that prints the value and with the prompt that changes it. showgroup
 * first settles the player's craft number in the record, then walks the table from top to bottom,
 * so an entry's place in the table decides its screen row.
 */
#include "editors/shipdisplay.h"

#include <string>

#include "console/console.h"
#include "editors/shippositions.h"
#include "editors/shipprompts.h"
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

// A target whose text is empty prints nothing, not even the arrow, so an order's row can end in
// none, one or two of them.
void showtarget(const unsigned char* rec, int at, int ships) {
  std::string t = targettext(rec, at, ships);
  if (!t.empty()) outprintf(" -> %s", t.c_str());
}

// The items' labels, values and prompts; see shipdisplay.h.
constexpr shipitem items[] = {
    {"Designation:   ",
     [](const unsigned char* rec, bool, int) {
       // The colour would carry over into the rows below if normalvideo did not follow the name.
       textcolor(sidecolor(getbyte(rec, side)));
       for (int i = 0, n = textlen(rec, designation); i < n; ++i) conglyph(rec[designation + i]);
       normalvideo();
     },
     askdesignation},
    {"Cargo:         ",
     [](const unsigned char* rec, bool, int) { showbytes(rec, cargo, textsize); }, askcargo},
    {"Special: ",
     [](const unsigned char* rec, bool, int) {
       // The craft number is stored from 0: a stored 2 prints "(3)   ". The blanks of the other
       // branch fill the same six columns, so the cargo text starts in line for one-digit numbers.
       if (specialshown(rec))
         outprintf("(%d)   ", getbyte(rec, specialship) + 1);
       else
         outwrite("      ");
       showbytes(rec, specialcargo, textsize);
     },
     askspecial},
    {"Ships: ",
     [](const unsigned char* rec, bool first, int) {
       outprintf("%d ", getbyte(rec, shipcount));
       // Stored from 1, unlike the special cargo's craft, so nothing is added here.
       if (first) outprintf("(#%d)", getbyte(rec, playership));
       outwrite(" in ");
       form(getbyte(rec, formation));
     },
     askships},
    {"Side: ",
     [](const unsigned char* rec, bool, int) { outwrite(fieldwords(rec, fieldtable::side)); },
     askside},
    {"Type: ",
     [](const unsigned char* rec, bool, int) {
       shiptype(getbyte(rec, crafttype));
       if (const char* c = fieldwords(rec, fieldtable::handicap); *c) outprintf("  %s", c);
     },
     asktype},
    {"Waves: ", [](const unsigned char* rec, bool, int) { outprintf("%d", getbyte(rec, waves)); },
     askwaves},
    {"Level: ",
     [](const unsigned char* rec, bool, int) { outwrite(fieldwords(rec, fieldtable::level)); },
     asklevel},
    {"Location  ",
     [](const unsigned char* rec, bool, int) { outwrite(positiontext(rec, 1).c_str()); },
     asklocation},
    {"Dest:     ",
     [](const unsigned char* rec, bool, int) { outwrite(positiontext(rec, 2).c_str()); },
     askdestination},
    {"Arrival time: ",
     [](const unsigned char* rec, bool, int) { showarrival(getbyte(rec, arrivetime)); },
     askarrival},
    {"Arrive:       ",
     [](const unsigned char* rec, bool, int) { outwrite(arrivetext(rec).c_str()); },
     askarriveafter},
    {"Mothership:   ",
     [](const unsigned char* rec, bool, int) { outwrite(mothertext(rec).c_str()); }, askmothership},
    {"Color: ",
     [](const unsigned char* rec, bool first, int) {
       // The known colours take 8 columns, "???" 7.
       int c = getbyte(rec, shipfield::color);
       outprintf(fieldtable::color.takes(c) ? "%-8s" : "%-7s", fieldtable::color.words(c));
       if (first) {
         outwrite("Initial Speed: ");
       } else {
         outwrite("Docking Duration: ");
       }
       // One byte holds the speed or the docking time; first must pick the reading that matches
       // the label just written.
       outwrite(speeddocktext(rec, first).c_str());
     },
     askcolor},
    {"Command: ",
     [](const unsigned char* rec, bool, int ships) {
       command(getbyte(rec, order));
       showtarget(rec, target1, ships);
       showtarget(rec, target2, ships);
     },
     askcommand},
    {"Mission: ", [](const unsigned char* rec, bool, int) { mission(getbyte(rec, goal)); },
     askmission},
};

}  // namespace

// The header's extern declaration gives this const name external linkage; without it the table
// could not be reached from other files.
const std::span<const shipitem> shipitems{items};

void showgroup(missiondata& m, int group) {
  unsigned char* rec = m.buf[group];
  bool first = group == 0;
  // Has to come before the rows are drawn, as the Ships row prints the number this may change.
  keepplayer(rec, first);

  clearscreen();
  moveto(1, 2);
  userole(role::heading);
  conprintf("   Ship Group %d", group + 1);
  normalvideo();

  // The 16 entries end on row 19, clear of the prompts at row 21.
  int row = 4;
  for (const shipitem& i : items) {
    moveto(1, row++);
    outwrite("   ");
    outwrite(i.label);
    i.show(rec, first, m.ships[0]);
  }

  fix f = fixof(m, group);
  moveto(40, 2);
  outwrite("Target bearing   Range from 1st ship");
  moveto(40, 4);
  // The widths are minimums: 7.5 prints as " 7.50", while 123.456 prints as "123.46" and pushes
  // the rest one column right.
  outprintf("%5.2f degrees    %5.2f  kilometers   ", f.bearing, f.range);
}

}  // namespace zandrel
