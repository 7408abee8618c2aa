#include "model/mission.h"

#include <array>
#include <cstring>

namespace zandrel {

unsigned char header[10];
unsigned char textfinish[3][64];
unsigned char ships[2];
unsigned char objects[2];
unsigned char buf[shipslots][shipfield::size];
unsigned char obj[objectslots][objfield::size];
unsigned char clip[shipfield::size];

const char* const xwi = ".xwi";
const char* const brf = ".brf";

char rawfile[namesize];
char currentfile[namesize];
char brieffile[namesize];
char startfile[namesize];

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

const std::array<unsigned char, shipfield::size> defaultship = makedefaultship();
const std::array<unsigned char, objfield::size> defaultobject = makedefaultobject();

void resetmission() {
  std::memset(header, 0, sizeof header);
  std::memset(textfinish, 0, sizeof textfinish);
  std::memset(ships, 0, sizeof ships);
  std::memset(objects, 0, sizeof objects);
  std::memset(buf, 0, sizeof buf);
  std::memset(obj, 0, sizeof obj);
  std::memset(clip, 0, sizeof clip);
  std::memset(rawfile, 0, sizeof rawfile);
  std::memset(currentfile, 0, sizeof currentfile);
  std::memset(brieffile, 0, sizeof brieffile);
  std::memset(startfile, 0, sizeof startfile);
}

}  // namespace zandrel
