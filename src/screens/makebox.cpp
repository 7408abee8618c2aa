/*
 * Draws a single-line frame from box-drawing glyphs, top edge first, then sides, then bottom.
 */
#include "screens/makebox.h"

#include "console/console.h"

namespace zandrel {

void makebox(int xp, int yp, int xl, int yl) {
  moveto(xp, yp);
  userole(role::frame);  // the background stays as it is
  conglyph(218);
  for (int i = 0; i < xl - 2; ++i) conglyph(196);
  conglyph(191);
  conwrite("\n");
  // The bound is inclusive: yl = 3 gives sides on yp + 1 and yp + 2, four rows in all.
  for (int k = 0; k <= yl - 2; ++k) {
    moveto(xp, yp + 1 + k);
    conglyph(179);
    moveto(xp + xl - 1, yp + 1 + k);
    conglyph(179);
  }
  moveto(xp, yp + yl);
  conglyph(192);
  for (int i = 0; i < xl - 2; ++i) conglyph(196);
  conglyph(217);
  normalvideo();
}

}  // namespace zandrel
