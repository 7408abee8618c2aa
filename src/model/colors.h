#pragma once
// The colours names are written in. The callers set them before writing a
// name and return to the normal attribute afterwards.

namespace zandrel {

// A ship group's designation: side + 2 for every side code, known or not.
int sidecolor(int side);

// A space object type: yellow mines, white buoys and probe, brown asteroids,
// light blue planets, the Death Star red. The others keep the current colour.
constexpr int keepcolor = -1;
int objcolor(int type);

}  // namespace zandrel
