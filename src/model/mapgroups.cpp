/*
 * Builds one flat list from a mission's ship and object records, reading coordinates straight from
 * the bytes on each call, so the list does not follow later edits.
 */
#include "model/mapgroups.h"

#include <algorithm>

#include "model/coordinates.h"
#include "model/fields.h"

namespace zandrel {

std::vector<mapgroup> mapgroups(const missiondata& m) {
  using namespace shipfield;
  std::vector<mapgroup> all;
  int ships = std::min<int>(m.ships[0], shipslots);
  int objects = std::min<int>(m.objects[0], objectslots);
  for (int g = 0; g < ships; ++g) {
    const unsigned char* rec = m.buf[g];
    mapgroup e;
    e.group = g;
    e.x = getkm(rec, at(xpos, 1));
    e.y = getkm(rec, at(ypos, 1));
    e.z = getkm(rec, at(zpos, 1));
    // Position 2 counts as in use only when its word's low byte is exactly 1; destx to destz are
    // filled either way, so check hasdest first.
    e.hasdest = getbyte(rec, at(posused, 2)) == 1;
    e.destx = getkm(rec, at(xpos, 2));
    e.desty = getkm(rec, at(ypos, 2));
    e.destz = getkm(rec, at(zpos, 2));
    all.push_back(e);
  }
  for (int g = 0; g < objects; ++g) {
    const unsigned char* rec = m.obj[g];
    mapgroup e;
    e.ship = false;
    e.group = g;
    e.x = getkm(rec, objfield::objx);
    e.y = getkm(rec, objfield::objy);
    e.z = getkm(rec, objfield::objz);
    all.push_back(e);
  }
  return all;
}

}  // namespace zandrel
