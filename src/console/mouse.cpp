/*
 * Maps window cells onto screen cells and marks double clicks, remembering the last press between
 * calls.
 */
#include "console/mouse.h"

#include <algorithm>

namespace zandrel {

bool ontoscreen(mouseevent& e, int top, cellsize shown) {
  if (e.col < 1 || e.col > shown.cols || e.row < 1 || e.row > shown.lines) return false;
  e.row += top;
  return true;
}

bool ontoscreen(mouseevent& e, const screen& s, cellsize window) {
  int rows = std::min(window.lines, s.lines);
  return ontoscreen(e, s.viewtop(rows), {std::min(window.cols, s.cols), rows});
}

void clickcounter::count(mouseevent& e, long ms) {
  if (e.what != mouseevent::press) return;
  // Requiring last.clicks == 1 stops a third press pairing with the second: presses at 0, 300 and
  // 600 ms count 1, 2, 1.
  bool again = any && last.clicks == 1 && last.button == e.button && last.col == e.col &&
               last.row == e.row && ms - at <= doubletime && ms >= at;
  e.clicks = again ? 2 : 1;
  last = e;
  at = ms;
  any = true;
}

}  // namespace zandrel
