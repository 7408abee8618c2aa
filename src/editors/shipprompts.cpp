#include "editors/shipprompts.h"

#include <cstdint>

#include "console/console.h"
#include "model/fields.h"
#include "model/fieldtable.h"
#include "model/grouprules.h"
#include "model/mission.h"
#include "model/speed.h"
#include "model/vocabulary.h"
#include "screens/getnumber.h"
#include "screens/grouplists.h"
#include "screens/makebox.h"
#include "screens/printers.h"

namespace zandrel {

namespace {

using namespace shipfield;

constexpr int textroom = 80;  // a text line may be typed across the screen; 15 are kept

// A field's codes as a numbered list in a box, its title on the box's top
// row and entry i below it as "i. " and the name the printer gives for the
// code of answer i.
void listbox(int x, int y, int w, int h, const char* title, const fielddef& f, void (*name)(int)) {
  makebox(x, y, w, h);
  moveto(x + 2, y);
  outwrite(title);
  for (int i = 1; i <= f.entries(); ++i) {
    moveto(x + 2, y + i);
    outprintf("%d. ", i);
    name(f.code(i));
  }
}

// A 16-byte text: the first 15 characters typed, an empty line empties it.
// Returns whether anything was typed.
bool asktext(missiondata& m, int group, int at, const char* prompt) {
  outwrite(prompt);
  char line[textroom + 1];
  int len = readline(line, sizeof line);
  settext(m.buf[group], at, line);
  return len > 0;
}

}  // namespace

void askdesignation(missiondata& m, int group) {
  asktext(m, group, designation, "\n  Designation: ");
}

void askcargo(missiondata& m, int group) { asktext(m, group, cargo, "\n  Cargo: "); }

// A group of no craft (only a loaded file holds one) leaves no craft to ask
// for: its special cargo is then carried by none, and nothing is asked.
void askspecial(missiondata& m, int group) {
  unsigned char* rec = m.buf[group];
  if (!asktext(m, group, specialcargo, "\n  Special: ")) {
    setbyte(rec, specialship, nospecial);
    return;
  }
  int count = getbyte(rec, shipcount);
  if (count == 0) {
    setbyte(rec, specialship, nospecial);
    return;
  }
  outprintf("\n  Applies to ship #: (1-%d): ", count);
  setbyte(rec, specialship, getint(count, 1) - 1);
}

void askships(missiondata& m, int group) {
  unsigned char* rec = m.buf[group];
  outwrite("\n  Ships in group: ");
  int n = getint(fieldtable::craft.hi, 0);
  if (n == 0) return;
  setbyte(rec, shipcount, n);
  if (group == 0) {
    outwrite("  Your ship is #: ");
    int mine = getint(n, 0);
    setbyte(rec, playership, mine == 0 ? 1 : mine);
  }
  if (n <= 1) return;
  listbox(46, 8, 30, 13, "Formations", fieldtable::formation, form);
  moveto(1, 24);
  outwrite("  Formation: ");
  getcode(m.buf[group], fieldtable::formation);
}

void askside(missiondata& m, int group) {
  outwrite("\n  Side 1.Default, 2.Alliance, 3.Imperial, 4.Freelance : ");
  getcode(m.buf[group], fieldtable::side);
}

// The craft type is stored as the number chosen (its codes start at 1); the
// handicap is always asked.
void asktype(missiondata& m, int group) {
  listbox(48, 5, 25, 18, "Ship Types", fieldtable::crafttype, shiptype);
  moveto(1, 22);
  outwrite("  Ship Type: ");
  getcode(m.buf[group], fieldtable::crafttype);
  outwrite("  Cripple:\n");
  outwrite("  (1.None, 2.No Msl, 3.Half Msl, 4.No Shld): ");
  getcode(m.buf[group], fieldtable::handicap);
}

// No waves is a value of its own: 0 is stored too.
void askwaves(missiondata& m, int group) {
  outwrite("\n  Waves: ");
  setbyte(m.buf[group], waves, getint(fieldtable::waves.hi, 0));
}

void asklevel(missiondata& m, int group) {
  static const char* const rows[] = {"Pilot skill level", "1. Novice", "2. Officer",
                                     "3. Veteran",        "4. Ace",    "5. Top Ace"};
  makebox(42, 15, 21, 6);
  for (int i = 0; i < 6; ++i) {
    moveto(44, 15 + i);
    outwrite(rows[i]);
  }
  moveto(1, 22);
  outwrite(" Level: ");
  getcode(m.buf[group], fieldtable::level);
}

// The first group keeps its initial speed where the others keep their
// docking time.
void askcolor(missiondata& m, int group) {
  unsigned char* rec = m.buf[group];
  outwrite("\n Enter color (1.Red, 2.Yellow, 3.Blue): ");
  getcode(m.buf[group], fieldtable::color);
  int n;
  if (group == 0) {
    outwrite(" Enter Initial Speed 20-100% (2-10): ");
    n = getint(fieldtable::initialspeed.hi, 0);
    if (n != 0) setbyte(rec, speeddock, speedcode(n));
  } else {
    outwrite(" Enter Docking Duration (minutes): ");
    n = getint(fieldtable::docking.hi, 0);
    if (n != 0) setbyte(rec, speeddock, n);
  }
}

// Answers 12 and 13 (Go to Rendezvous, Disabled) take no target.
void askcommand(missiondata& m, int group) {
  unsigned char* rec = m.buf[group];
  shiplist(m);
  moveto(45, 3);
  outwrite("Command Directives:");
  for (int i = 1; i <= fieldtable::command.entries(); ++i) {
    if (i <= 16) {
      moveto(32, 4 + i);
      outprintf(" %d. ", i);
    } else {
      moveto(56, i - 12);
      outprintf("%d. ", i);
    }
    command(fieldtable::command.code(i));
  }
  moveto(1, 22);
  outwrite("  Orders: ");
  int n = getint(fieldtable::command.entries(), 0);
  if (n == 0) return;
  setbyte(rec, order, fieldtable::command.code(n));
  int first = 0, second = 0;
  if (takestarget(getbyte(rec, order))) {
    int count = m.ships[0];
    outwrite(" Target Group (0 for no target): ");
    first = getint(count, 0);
    if (first > 0) {
      outwrite(" Second Target (0 for no target): ");
      second = getint(count, 0);
    }
  }
  if (first == 0) {
    setnoref(rec, target1);
    setnoref(rec, target2);
    return;
  }
  setref(rec, target1, first - 1);
  if (second == 0)
    setnoref(rec, target2);
  else
    setref(rec, target2, second - 1);
}

void askmission(missiondata& m, int group) {
  listbox(48, 5, 29, 18, "Mission requires ship to:", fieldtable::goal, mission);
  moveto(1, 22);
  outwrite("  Requirement: ");
  getcode(m.buf[group], fieldtable::goal);
}

}  // namespace zandrel
