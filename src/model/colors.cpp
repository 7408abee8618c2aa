/*
 * Picks a name's colour number: a side's by adding to its code, an object type's from the text
 * half of its kind's role.
 */
#include "model/colors.h"

#include "model/objectkinds.h"

namespace zandrel {

int sidecolor(int side) { return side + 2; }

int objcolor(int type) {
  if (ismine(type)) return colorsof(role::mine).text;
  if (type >= 22 && type <= 24) return colorsof(role::buoy).text;
  if (isasteroid(type)) return colorsof(role::asteroid).text;
  if (isplanet(type)) return colorsof(role::planet).text;
  if (type == 49) return colorsof(role::station).text;
  return keepcolor;
}

}  // namespace zandrel
