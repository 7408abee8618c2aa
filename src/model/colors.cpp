#include "model/colors.h"

#include "model/objectkinds.h"
#include "model/pccolors.h"

namespace zandrel {

int sidecolor(int side) { return side + 2; }

int objcolor(int type) {
  if (ismine(type)) return static_cast<int>(color::yellow);
  if (type >= 22 && type <= 24) return static_cast<int>(color::white);
  if (isasteroid(type)) return static_cast<int>(color::brown);
  if (isplanet(type)) return static_cast<int>(color::lightblue);
  if (type == 49) return static_cast<int>(color::red);
  return keepcolor;
}

}  // namespace zandrel
