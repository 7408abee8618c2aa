#include "model/colors.h"

#include "model/objectkinds.h"

namespace zandrel {

int sidecolor(int side) { return side + 2; }

int objcolor(int type) {
  if (ismine(type)) return 14;
  if (type >= 22 && type <= 24) return 15;
  if (isasteroid(type)) return 6;
  if (isplanet(type)) return 9;
  if (type == 49) return 4;
  return keepcolor;
}

}  // namespace zandrel
