#include "editors/shipdisplay.h"

#include <algorithm>
#include <cmath>

#include "console/console.h"
#include "model/arrival.h"
#include "model/colors.h"
#include "model/coordinates.h"
#include "model/fields.h"
#include "model/mission.h"
#include "model/speed.h"
#include "model/vocabulary.h"
#include "screens/printers.h"

namespace zandrel {

namespace {

using namespace shipfield;

const char* leveltext(int code) {
  static const char* const names[] = {"Novice", "Officer", "Veteran", "Ace", "Top Ace"};
  return code >= 0 && code <= 4 ? names[code] : "Unknown";
}

const char* crippletext(int code) {
  switch (code) {
    // "Missles" is the spelling users of these files know: keep it.
    case 1: return "  w/o Missles";
    case 2: return "  w/ half Missles";
    case 3: return "  w/o Shields";
    default: return "";
  }
}

// The event of the group named by arriveafter; 0 names none.
void showcondition(int code) {
  static const char* const words[] = {"",        "arrives",    "destroyed", "engages enemy",
                                      "boarded", "identified", "disabled"};
  if (code <= 6)
    outwrite(words[code]);
  else
    outprintf("? %d", code);
}

const char* colortext(int code) {
  static const char* const names[] = {"Red     ", "Yellow  ", "Blue    "};
  return code >= 0 && code <= 2 ? names[code] : "???    ";
}

// Text fields are raw bytes from the file: every one goes out as a glyph.
void showbytes(const unsigned char* rec, int at, int count) {
  for (int i = 0; i < count; ++i) outglyph(rec[at + i]);
}

void showposition(const unsigned char* rec, int k) {
  outprintf("X:%5.2f Y:%5.2f Z:%5.2f", getkm(rec, at(xpos, k)), getkm(rec, at(ypos, k)),
            getkm(rec, at(zpos, k)));
}

void showtarget(const unsigned char* rec, int at) {
  int t = getbyte(rec, at);
  if (t < current.ships[0]) outprintf(" -> %d", t + 1);
}

void line(int row, const char* label) {
  moveto(1, row);
  outwrite(label);
}

}  // namespace

fix fixof(int group) {
  const unsigned char* rec = current.buf[group];
  const unsigned char* first = current.buf[0];
  float dx = getkm(rec, at(xpos, 1)) - getkm(first, at(xpos, 1));
  float dy = getkm(rec, at(ypos, 1)) - getkm(first, at(ypos, 1));
  float dz = getkm(rec, at(zpos, 1)) - getkm(first, at(zpos, 1));
  double x2 = static_cast<double>(dx) * dx, y2 = static_cast<double>(dy) * dy;
  double z2 = static_cast<double>(dz) * dz;
  float range = static_cast<float>(std::sqrt(x2 + y2 + z2));
  float h = static_cast<float>(std::sqrt(x2 + y2));
  if (group == 0 || h == 0) return {};
  // The full circle is taken as 6.28318, not 2 pi, so due north comes out a
  // hair below zero and shows as -0.00.
  double theta = std::asin(std::clamp(static_cast<double>(dy / h), -1.0, 1.0)) / 6.28318 * 360;
  double bearing = dx >= 0 ? 90 - theta : 360 - (90 - theta);
  return {static_cast<float>(bearing), range};
}

void showgroup(int group) {
  unsigned char* rec = current.buf[group];
  bool first = group == 0;
  if (first) {
    if (getbyte(rec, playership) == 0) setbyte(rec, playership, 1);
  } else {
    setbyte(rec, playership, 0);
  }

  clearscreen();
  moveto(1, 2);
  textcolor(color::white);
  conprintf("   Ship Group %d", group + 1);
  normalvideo();

  line(4, "   Designation:   ");
  textcolor(sidecolor(getbyte(rec, side)));
  for (int i = 0, n = textlen(rec, designation); i < n; ++i) conglyph(rec[designation + i]);
  normalvideo();

  line(5, "   Cargo:         ");
  showbytes(rec, cargo, textsize);

  line(6, "   Special: ");
  int special = getbyte(rec, specialship);
  if (special <= getbyte(rec, shipcount))
    outprintf("(%d)   ", special + 1);
  else
    outwrite("      ");
  showbytes(rec, specialcargo, textsize);

  line(7, "");
  outprintf("   Ships: %d ", getbyte(rec, shipcount));
  if (first) outprintf("(#%d)", getbyte(rec, playership));
  outwrite(" in ");
  form(getbyte(rec, formation));

  line(8, "   Side: ");
  outwrite(sidetext(getbyte(rec, side)));

  line(9, "   Type: ");
  shiptype(getbyte(rec, crafttype));
  outwrite(crippletext(getbyte(rec, cripple)));

  line(10, "");
  outprintf("   Waves: %d", getbyte(rec, waves));

  line(11, "   Level: ");
  outwrite(leveltext(getbyte(rec, level)));

  line(12, "   Location  ");
  showposition(rec, 1);
  line(13, "   Dest:     ");
  showposition(rec, 2);

  line(14, "   Arrival time: ");
  showarrival(getbyte(rec, arrivetime));

  line(15, "   Arrive:       ");
  int after = getbyte(rec, arriveafter);
  if (after > 40) {
    outwrite("Normal");
  } else {
    outprintf("After ship %d ", after + 1);
    showcondition(getbyte(rec, arrivecond));
  }

  line(16, "   Mothership:   ");
  int mother = getbyte(rec, mothership);
  if (mother == 0xFF)
    outwrite("None");
  else
    outprintf("Ship %d", mother + 1);
  if (getbyte(rec, warpin) == 1) outwrite(", Warp-In");
  if (getbyte(rec, warpout) == 1) outwrite(", Warp-Out");

  line(17, "   Color: ");
  outwrite(colortext(getbyte(rec, shipfield::color)));
  if (first) {
    outwrite("Initial Speed: ");
    showspeed(getbyte(rec, speeddock));
  } else {
    outprintf("Docking Duration: %d min", getbyte(rec, speeddock));
  }

  line(18, "   Command: ");
  command(getbyte(rec, order));
  showtarget(rec, target1);
  showtarget(rec, target2);

  line(19, "   Mission: ");
  mission(getbyte(rec, goal));

  fix f = fixof(group);
  moveto(40, 2);
  outwrite("Target bearing   Range from 1st ship");
  moveto(40, 4);
  outprintf("%5.2f degrees    %5.2f  kilometers   ", f.bearing, f.range);
}

}  // namespace zandrel
