#pragma once
// The colours names are written in. The callers set them before writing a
// name and return to the normal attribute afterwards.

#include "model/colorroles.h"

namespace zandrel {

// A ship group's designation: side + 2 for every side code, known or not.
int sidecolor(int side);

// A space object type: the colour of its kind's role (mines, buoys and the
// probe, asteroids, planets, the last type). The others keep the current
// colour (keepcolor).
int objcolor(int type);

}  // namespace zandrel
