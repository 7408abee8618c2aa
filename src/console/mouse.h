#pragma once
// Mouse events as the terminal reports them: a button pressed or released, or
// the wheel turned, over a cell. A screen that takes clicks reads them as a
// key of its own (0, then scan::mouse) and asks which it was; every other
// read drops them, so a click never types into a line or answers a question.

#include "console/screen.h"

namespace zandrel {

struct mouseevent {
  enum kind { press, release, wheelup, wheeldown };
  kind what = press;
  int button = 1;  // 1 left, 2 middle, 3 right; 0 for a release that does not say
  // The cell, from 1: of the window as the terminal reports it, of the
  // screen once it is handed to a screen.
  int col = 1, row = 1;
  int clicks = 1;  // 2 for the second press of a double click
  bool operator==(const mouseevent&) const = default;
};

// The event moved from the window's cells onto the screen's, where the window
// shows the screen from row top + 1 on, shown.cols by shown.lines cells of it
// (the 24-row view of an 80 x 25 screen has top 0 or 1). False when no cell
// of the screen is there.
bool ontoscreen(mouseevent& e, int top, cellsize shown);

// The same for a screen as a window of that size shows it: as many of its
// rows as fit, from the view's first row.
bool ontoscreen(mouseevent& e, const screen& s, cellsize window);

// Tells a double click: a press of the same button over the same cell as the
// press before, within doubletime milliseconds of it, is its second click; a
// third starts again.
class clickcounter {
 public:
  static constexpr long doubletime = 400;
  // Sets e.clicks for a press at ms on a steady clock.
  void count(mouseevent& e, long ms);

 private:
  mouseevent last;
  long at = 0;
  bool any = false;
};

}  // namespace zandrel
