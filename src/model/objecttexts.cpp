/*
 * Derives the displayed position and the real number of objects from a raw object group record,
 * without changing it.
 */
#include "model/objecttexts.h"

#include <cstdio>

#include "model/coordinates.h"
#include "model/fields.h"
#include "model/objectgroup.h"
#include "model/objectkinds.h"

namespace zandrel {

std::string objpositiontext(const unsigned char* rec) {
  char text[64];
  std::snprintf(text, sizeof text, "X:%5.2f  Y:%5.2f  Z:%5.2f", getkm(rec, objfield::objx),
                getkm(rec, objfield::objy), getkm(rec, objfield::objz));
  return text;
}

int objectcount(const unsigned char* rec) {
  int quantity = getbyte(rec, objfield::quantity);
  // A quantity of 5 gives 25 for mines, but 5 for asteroids.
  return ismine(getbyte(rec, objfield::objtype)) ? quantity * quantity : quantity;
}

}  // namespace zandrel
