#include "model/mission.h"

#include <array>
#include <cstring>

namespace zandrel {

unsigned char header[10];
unsigned char textfinish[3][64];
unsigned char ships[2];
unsigned char objects[2];
unsigned char buf[shipslots][ship::size];
unsigned char obj[objectslots][object::size];
unsigned char clip[ship::size];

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
  for (int i = 0; name[i]; ++i) r[ship::designation + i] = name[i];
  r[ship::specialship] = 9;
  r[ship::crafttype] = 4;
  r[ship::side] = 2;
  r[ship::shipcount] = 3;
  setword(r, ship::arriveafter, 0xFFFF);
  setword(r, ship::mothership, 0xFFFF);
  r[ship::warpin] = 1;
  r[ship::warpout] = 1;
  setword(r, ship::at(ship::xpos, 7), 0x0040);
  setword(r, ship::at(ship::ypos, 1), 0x0142);
  setword(r, ship::at(ship::ypos, 7), 0xFFC0);
  r[ship::at(ship::posused, 1)] = 1;
  r[ship::at(ship::posused, 2)] = 1;
  r[ship::at(ship::posused, 7)] = 1;
  r[ship::formation] = 4;
  r[ship::level] = 4;
  r[ship::order] = 10;
  r[ship::speeddock] = 9;
  setword(r, ship::target1, 0xFFFF);
  setword(r, ship::target2, 0xFFFF);
  return r;
}

// One "Asteroid 1" at X 1.6 km, Z 1.792 km.
constexpr objectrecord makedefaultobject() {
  objectrecord r{};
  r[object::objtype] = 26;
  r[object::quantity] = 1;
  r[object::objx + 1] = 1;
  r[object::objz] = 32;
  r[object::objz + 1] = 1;
  r[66] = 64;
  return r;
}

}  // namespace

const std::array<unsigned char, ship::size> defaultship = makedefaultship();
const std::array<unsigned char, object::size> defaultobject = makedefaultobject();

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
