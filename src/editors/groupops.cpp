#include "editors/groupops.h"

#include <cstring>
#include <string>

#include "console/console.h"
#include "model/checks.h"
#include "model/fieldtable.h"
#include "model/mission.h"
#include "model/random.h"
#include "model/references.h"
#include "model/session.h"
#include "screens/getnumber.h"
#include "screens/grouplists.h"

namespace zandrel {

namespace {

// A new ship group is refused from 16 on, though a loaded file may fill all
// 20 slots.
constexpr int shipsmax = fieldtable::shipgroups.hi;
constexpr int promptrow = 21;
constexpr int secondcol = 28;  // the destination prompt, on the same row

// Group numbers count from 1. A number outside the slots names no record;
// the prompts only ever give 0 or an existing group.
bool inslots(int n, int slots) { return n >= 1 && n <= slots; }

// The group numbers are read against the count, so a count of 0 admits only 0.
int asknumber(const char* prompt, int col, int count) {
  moveto(col, promptrow);
  outwrite(prompt);
  return getint(count, 0);
}

// A value from 0 to k - 1 from one draw.
int scaled(randomgen& r, int k) { return r.draw() * k / 32768; }

// What the references did, for the menu's note; nothing when none changed.
std::string followednote(followed f, int n) {
  auto refs = [](int k) { return std::to_string(k) + (k == 1 ? " reference" : " references"); };
  if (f.cleared == 0 && f.renumbered == 0) return {};
  if (f.cleared == 0) return refs(f.renumbered) + " renumbered.";
  std::string note = refs(f.cleared) + " to ship group " + std::to_string(n) + " cleared";
  if (f.renumbered > 0) note += ", " + std::to_string(f.renumbered) + " renumbered";
  return note + ".";
}

void objectsonly(const missiondata& m) {
  clearscreen();
  objectlist(m);
}

}  // namespace

void copyshipfunc(missiondata& m, int dest, int src) {
  if (!inslots(dest, shipslots) || !inslots(src, shipslots)) return;
  std::memmove(m.buf[dest - 1], m.buf[src - 1], shipfield::size);
}

void copyobjfunc(missiondata& m, int dest, int src) {
  if (!inslots(dest, objectslots) || !inslots(src, objectslots)) return;
  std::memmove(m.obj[dest - 1], m.obj[src - 1], objfield::size);
}

// The whole record goes, the designation with it, so both groups then carry
// the same name.
void copyship(missiondata& m) {
  shiplist(m);
  int src = asknumber("  Copy ship group #: ", 1, m.ships[0]);
  if (src == 0) return;
  int dest = asknumber("  to #: ", secondcol, m.ships[0]);
  copyshipfunc(m, dest, src);
}

void copyobj(missiondata& m) {
  objectsonly(m);
  int src = asknumber("  Copy object group #: ", 1, m.objects[0]);
  if (src == 0) return;
  int dest = asknumber("  to #: ", secondcol, m.objects[0]);
  copyobjfunc(m, dest, src);
}

// The clipboard belongs to no mission: it keeps its group across loads.
void copytoclip(sessiondata& s) {
  missiondata& m = s.mission;
  shiplist(m);
  int n = asknumber("  Copy which ship to clipboard: ", 1, m.ships[0]);
  if (inslots(n, shipslots)) std::memcpy(s.clip, m.buf[n - 1], shipfield::size);
}

// A paste replaces an existing group; it never adds one.
void copyfromclip(sessiondata& s) {
  missiondata& m = s.mission;
  shiplist(m);
  int n = asknumber("  Copy clip to which group #: ", 1, m.ships[0]);
  if (inslots(n, shipslots)) std::memcpy(m.buf[n - 1], s.clip, shipfield::size);
}

// The later groups move down one place and the slot behind the new last
// group keeps its old bytes. The other groups' references follow the groups
// they name, so no order, arrival or mothership silently changes its group.
std::string delship(missiondata& m) {
  shiplist(m);
  int count = m.ships[0];
  int n = asknumber("  Delete ship group #: ", 1, count);
  if (n == 0 || count == 0) return {};
  for (int i = n + 1; i <= count; ++i) copyshipfunc(m, i - 1, i);
  --m.ships[0];
  return followednote(followdelete(m, n - 1, count), n);
}

void delobject(missiondata& m) {
  objectsonly(m);
  int n = asknumber("  Delete space object #: ", 1, m.objects[0]);
  if (n == 0 || m.objects[0] == 0) return;
  for (int i = n + 1; i <= m.objects[0]; ++i) copyobjfunc(m, i - 1, i);
  --m.objects[0];
}

// The template, at an X from 0 to 1.5 km: one draw for the fine byte.
// A briefing read for the mission with too few craft entries has none for
// the new group: said in the words of the check, as the save keeps the
// briefing's length and cannot add one.
std::string addship(sessiondata& s) {
  missiondata& m = s.mission;
  if (m.ships[0] >= shipsmax) return "";
  unsigned char* rec = m.buf[m.ships[0]++];
  std::memcpy(rec, defaultship.data(), shipfield::size);
  rec[shipfield::at(shipfield::xpos, 1)] = static_cast<unsigned char>(scaled(s.random, 251));
  std::string slots = m.briefloaded ? craftslots(m) : "";
  return slots.empty() ? "" : "The briefing has " + slots + ": the new one has none.";
}

// One asteroid of a random kind at a random place from 0 to 3.13 km on each
// axis. The draws come in a fixed order: six for the fine and coarse bytes of
// X, Y and Z (0 or 1 each), three more added to the fine bytes, one for the type.
void addobject(sessiondata& s) {
  missiondata& m = s.mission;
  if (m.objects[0] >= objectslots) return;
  unsigned char* rec = m.obj[m.objects[0]++];
  std::memcpy(rec, defaultobject.data(), objfield::size);
  for (int at = objfield::objx; at <= objfield::objz + 1; ++at)
    rec[at] = static_cast<unsigned char>(scaled(s.random, 2));
  for (int at : {objfield::objx, objfield::objy, objfield::objz})
    rec[at] = static_cast<unsigned char>(rec[at] + scaled(s.random, 255));
  rec[objfield::objtype] = static_cast<unsigned char>(26 + scaled(s.random, 8));
}

}  // namespace zandrel
