#include "model/mission.h"

#include <array>

namespace zandrel {

const char* const xwi = ".xwi";
const char* const brf = ".brf";

namespace {

constexpr void setword(shiprecord& r, int at, unsigned value) {
  r[at] = value & 0xFF;
  r[at + 1] = (value >> 8) & 0xFF;
}

// A group named "New Group" of three TIE Fighters on the Imperial side, present
// at the start, arriving and leaving by hyperspace, patrolling for the enemy.
constexpr shiprecord makedefaultship() {
  shiprecord r{};
  const char name[] = "New Group";
  for (int i = 0; name[i]; ++i) r[shipfield::designation + i] = name[i];
  r[shipfield::specialship] = 9;
  r[shipfield::crafttype] = 4;
  r[shipfield::side] = 2;
  r[shipfield::shipcount] = 3;
  setword(r, shipfield::arriveafter, 0xFFFF);
  setword(r, shipfield::mothership, 0xFFFF);
  r[shipfield::warpin] = 1;
  r[shipfield::warpout] = 1;
  setword(r, shipfield::at(shipfield::xpos, 7), 0x0040);
  setword(r, shipfield::at(shipfield::ypos, 1), 0x0142);
  setword(r, shipfield::at(shipfield::ypos, 7), 0xFFC0);
  r[shipfield::at(shipfield::posused, 1)] = 1;
  r[shipfield::at(shipfield::posused, 2)] = 1;
  r[shipfield::at(shipfield::posused, 7)] = 1;
  r[shipfield::formation] = 4;
  r[shipfield::level] = 4;
  r[shipfield::order] = 10;
  r[shipfield::speeddock] = 9;
  setword(r, shipfield::target1, 0xFFFF);
  setword(r, shipfield::target2, 0xFFFF);
  return r;
}

// One "Asteroid 1" at X 1.6 km, Z 1.792 km.
constexpr objectrecord makedefaultobject() {
  objectrecord r{};
  r[objfield::objtype] = 26;
  r[objfield::quantity] = 1;
  r[objfield::objx + 1] = 1;
  r[objfield::objz] = 32;
  r[objfield::objz + 1] = 1;
  r[66] = 64;
  return r;
}

}  // namespace

const shiprecord defaultship = makedefaultship();
const objectrecord defaultobject = makedefaultobject();

}  // namespace zandrel
