#include "editors/shippositions.h"

#include "console/console.h"
#include "console/keys.h"
#include "model/arrival.h"
#include "model/coordinates.h"
#include "model/fields.h"
#include "model/fieldtable.h"
#include "model/mission.h"
#include "screens/getnumber.h"
#include "screens/grouplists.h"
#include "screens/makebox.h"
#include "screens/printers.h"

namespace zandrel {

namespace {

using namespace shipfield;

// X, Y and Z on one row, each field a fixed distance from where X is typed.
// There is no answer that keeps a value: an empty one is 0.0 km.
void askposition(missiondata& m, int group, int k) {
  constexpr fielddef km = fieldtable::locationx;
  int c = curx(), r = cury();
  float x = getfloat(km.hi, km.lo);
  moveto(c + 7, r);
  outwrite(" Y: ");
  float y = getfloat(km.hi, km.lo);
  moveto(c + 18, r);
  outwrite(" Z: ");
  float z = getfloat(km.hi, km.lo);
  unsigned char* rec = m.buf[group];
  setkm(rec, at(xpos, k), x);
  setkm(rec, at(ypos, k), y);
  setkm(rec, at(zpos, k), z);
}

// Mothership (0) or hyperspace (1). Only m, M, h, H and Enter answer; any
// other key is echoed and then typed over.
int askwarp(const char* prompt) {
  outwrite(prompt);
  int c = curx(), r = cury();
  for (;;) {
    moveto(c, r);
    int k = readkeyecho();
    if (k == 'm' || k == 'M') return 0;
    if (k == 'h' || k == 'H' || k == key::enter) return 1;
  }
}

}  // namespace

// Position 1 is always in use; its in-use word is left as it is.
void asklocation(missiondata& m, int group) {
  outwrite("\n  Location  X: ");
  askposition(m, group, 1);
}

// Any answer but y or Y to "Another?" takes position 3 out of use; its
// coordinates stay for a later yes.
void askdestination(missiondata& m, int group) {
  unsigned char* rec = m.buf[group];
  outwrite("\n  Destination  X: ");
  askposition(m, group, 2);
  setbyte(rec, at(posused, 2), 1);
  outwrite("  Another? ");
  int key = readkey();
  if (key == 'y' || key == 'Y') {
    outwrite("\n  Destination 2  X: ");
    askposition(m, group, 3);
    setbyte(rec, at(posused, 3), 1);
  } else {
    setbyte(rec, at(posused, 3), 0);
  }
}

// No delay at all makes the group present at the start.
void askarrival(missiondata& m, int group) {
  outwrite("\n  Enter mission at ");
  outwrite("Min: ");
  int minutes = getint(fieldtable::arrivalminutes.hi, 0);
  outwrite("                   Sec: ");
  int seconds = getint(fieldtable::arrivalseconds.hi, 0);
  setbyte(m.buf[group], arrivetime, arrivalcode(minutes, seconds));
}

// The condition is stored as the number chosen, 1 to 6.
void askarriveafter(missiondata& m, int group) {
  unsigned char* rec = m.buf[group];
  shiplist(m);
  moveto(1, 21);
  outwrite(" Arrive after ship (0 aborts): ");
  int n = getint(m.ships[0], 0);
  if (n == 0) {
    setbyte(rec, arrivecond, 0);
    setnoref(rec, arriveafter);
    return;
  }
  setref(rec, arriveafter, n - 1);
  static const char* const conditions[] = {"1. Arrives", "2. Destroyed",  "3. Engages enemy",
                                           "4. Boarded", "5. Identified", "6. Disabled"};
  makebox(43, 14, 25, 7);
  moveto(45, 14);
  outprintf("Arrive after ship %d:", n);
  for (int i = 0; i < 6; ++i) {
    moveto(45, 15 + i);
    outwrite(conditions[i]);
  }
  moveto(1, 22);
  outwrite("  Note: After condition is met, ship will arrive after Arrival time.");
  moveto(1, 23);
  outwrite("  Condition: ");
  setbyte(rec, arrivecond, getint(fieldtable::arrivalevent.hi, fieldtable::arrivalevent.lo));
}

// Without a mothership the group can only come and go through hyperspace.
void askmothership(missiondata& m, int group) {
  unsigned char* rec = m.buf[group];
  shiplist(m);
  moveto(1, 21);
  outwrite("\n  Mothership (0 for none): ");
  int n = getint(m.ships[0], 0);
  if (n == 0) {
    setnoref(rec, mothership);
    setbyte(rec, warpin, 1);
    setbyte(rec, warpout, 1);
    return;
  }
  setref(rec, mothership, n - 1);
  setbyte(rec, warpin, askwarp("  Arrive via Mothership or Hyperspace? (m,h): "));
  setbyte(rec, warpout, askwarp("\n  Depart via Mothership or Hyperspace? (m,h): "));
}

}  // namespace zandrel
