// Mouse events: the window's cells onto the screen's, and double clicks told
// by the time, the button and the cell.

#include "console/mouse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zandrel;

TEST(MouseEvents, WindowCellsOntoTheScreen) {
  const struct {
    int top, cols, lines;
    int col, row;
    bool onscreen;
    int screenrow;
  } cases[] = {
      {0, 80, 25, 1, 1, true, 1},      {0, 80, 25, 80, 25, true, 25}, {1, 80, 24, 1, 1, true, 2},
      {1, 80, 24, 80, 24, true, 25},   {1, 80, 24, 10, 25, false, 0}, {0, 80, 25, 81, 1, false, 0},
      {0, 120, 40, 120, 40, true, 40}, {0, 80, 25, 0, 5, false, 0},   {0, 80, 25, 5, 0, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.top) + ": " + std::to_string(c.col) + "," +
                 std::to_string(c.row));
    mouseevent e{mouseevent::press, 1, c.col, c.row};
    EXPECT_EQ(ontoscreen(e, c.top, {c.cols, c.lines}), c.onscreen);
    if (c.onscreen) {
      EXPECT_EQ(e.row, c.screenrow);
      EXPECT_EQ(e.col, c.col);
    }
  }
  // A screen as a window of another size shows it: 80 x 25 in 24 rows with
  // the last row written shows rows 2 to 25; a larger window shows it all.
  screen s;
  s.reset();
  s.moveto(1, 25);
  s.outwrite("x");
  mouseevent e{mouseevent::press, 1, 3, 24};
  EXPECT_TRUE(ontoscreen(e, s, {80, 24}));
  EXPECT_EQ(e.row, 25);
  e = {mouseevent::press, 1, 100, 25};
  EXPECT_FALSE(ontoscreen(e, s, {120, 40})) << "beyond the screen's columns";
  e = {mouseevent::press, 1, 80, 25};
  EXPECT_TRUE(ontoscreen(e, s, {120, 40}));
  EXPECT_EQ(e.row, 25);
}

// Presses at times (ms) and cells with a button; each one's clicks.
TEST(MouseEvents, DoubleClicksByTimeButtonAndCell) {
  struct press {
    long ms;
    int button, col, row;
    mouseevent::kind what = mouseevent::press;
  };
  const struct {
    const char* name;
    std::vector<press> presses;
    std::vector<int> clicks;
  } cases[] = {
      {"quick", {{0, 1, 5, 5}, {300, 1, 5, 5}}, {1, 2}},
      {"at the limit", {{0, 1, 5, 5}, {400, 1, 5, 5}}, {1, 2}},
      {"too slow", {{0, 1, 5, 5}, {401, 1, 5, 5}}, {1, 1}},
      {"another cell", {{0, 1, 5, 5}, {100, 1, 6, 5}}, {1, 1}},
      {"another row", {{0, 1, 5, 5}, {100, 1, 5, 6}}, {1, 1}},
      {"another button", {{0, 1, 5, 5}, {100, 3, 5, 5}}, {1, 1}},
      {"a third starts again", {{0, 1, 5, 5}, {100, 1, 5, 5}, {200, 1, 5, 5}}, {1, 2, 1}},
      {"and a fourth pairs with it",
       {{0, 1, 5, 5}, {100, 1, 5, 5}, {200, 1, 5, 5}, {300, 1, 5, 5}},
       {1, 2, 1, 2}},
      {"a release between counts for nothing",
       {{0, 1, 5, 5}, {50, 1, 5, 5, mouseevent::release}, {100, 1, 5, 5}},
       {1, 1, 2}},
      {"the clock going back is no double click", {{500, 1, 5, 5}, {100, 1, 5, 5}}, {1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clickcounter counter;
    std::vector<int> got;
    for (const press& p : c.presses) {
      mouseevent e{p.what, p.button, p.col, p.row};
      counter.count(e, p.ms);
      got.push_back(e.clicks);
    }
    EXPECT_EQ(got, c.clicks);
  }
}
