// The map's geometry: kilometres to cells on each plane and zoom, the fit of
// every place into the view, the edge arrows of places outside, and the
// dotted path to a destination.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/mapview.h"

using namespace zandrel;

namespace {

// 80 x 22 cells at 0.2 km a column, 0.4 km a row, centred on the origin: the
// middle of the view falls between columns 39 and 40 and rows 10 and 11.
mapview standard() {
  mapview v;
  v.cols = 80;
  v.rows = 22;
  v.kmcol = 0.2;
  return v;
}

struct cellcase {
  const char* name;
  double x, y, z;
  plane seen;
  double kmcol;
  double across, up;  // the centre
  cellpos cell;
};

TEST(MapView, PlacesFallInTheirCells) {
  const cellcase cases[] = {
      {"near the middle", 0.1, 0.1, 0, plane::xy, 0.2, 0, 0, {40, 10}},
      {"up and left", -3.1, 2.1, 9, plane::xy, 0.2, 0, 0, {24, 5}},
      {"down and right", 5.1, -3.1, 9, plane::xy, 0.2, 0, 0, {65, 18}},
      {"zoomed in", 3.23, 1.13, 0, plane::xy, 0.1, 0, 0, {72, 5}},
      {"zoomed out", -12.34, 6.66, 0, plane::xy, 0.4, 0, 0, {9, 2}},
      {"off centre", 2.1, 2.1, 0, plane::xy, 0.2, 2, 2, {40, 10}},
      {"x-z: z runs up", 2.13, 50, -1.37, plane::xz, 0.2, 0, 0, {50, 14}},
      {"y-z: y runs across", 50, 3.33, -2.22, plane::yz, 0.2, 0, 0, {56, 16}},
      {"outside on the left", -9.1, 0.1, 0, plane::xy, 0.2, 0, 0, {-6, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mapview v = standard();
    v.seen = c.seen;
    v.kmcol = c.kmcol;
    v.across = c.across;
    v.up = c.up;
    EXPECT_EQ(cellof(v, onplane(c.seen, c.x, c.y, c.z)), c.cell);
  }
}

TEST(MapView, FitPutsTheExtremesOnTheEdges) {
  mapview v = standard();
  // Wider than tall: the columns set the scale, the rows are centred.
  std::vector<place> wide = {{-30, 1}, {50, -2}, {3, 4}};
  fit(v, wide);
  EXPECT_EQ(cellof(v, wide[0]).col, 0);
  EXPECT_EQ(cellof(v, wide[1]).col, v.cols - 1);
  for (const place& p : wide) EXPECT_TRUE(inside(v, cellof(v, p)));
  // Taller than wide: the rows set it.
  std::vector<place> tall = {{0, -60}, {1, 40}, {-2, 0}};
  fit(v, tall);
  EXPECT_EQ(cellof(v, tall[1]).row, 0);
  EXPECT_EQ(cellof(v, tall[0]).row, v.rows - 1);
  for (const place& p : tall) EXPECT_TRUE(inside(v, cellof(v, p)));
}

TEST(MapView, FitOfTheFarthestPositionsKeepsEveryoneInside) {
  // The readable extremes of a coordinate word, either way on both axes.
  std::vector<place> far = {{206.33, -203.136}, {-203.136, 206.33}, {0, 0}};
  mapview v = standard();
  fit(v, far);
  EXPECT_TRUE(std::isfinite(v.kmcol));
  for (const place& p : far) EXPECT_TRUE(inside(v, cellof(v, p)));
}

TEST(MapView, CoincidingOrNoPlacesGiveAUsableScale) {
  mapview v = standard();
  std::vector<place> same = {{5, 5}, {5, 5}};
  fit(v, same);
  EXPECT_GE(v.kmcol, minkmcol);
  EXPECT_TRUE(inside(v, cellof(v, same[0])));

  fit(v, {});
  EXPECT_GT(v.kmcol, 0);
  EXPECT_TRUE(inside(v, cellof(v, {100, 0})));
  EXPECT_TRUE(inside(v, cellof(v, {-100, 0})));
}

TEST(MapView, ZoomStaysWithinItsLimitsAndKeepsTheCentre) {
  mapview v = standard();
  v.across = 3;
  for (int i = 0; i < 50; ++i) zoom(v, 0.5);
  EXPECT_DOUBLE_EQ(v.kmcol, minkmcol);
  for (int i = 0; i < 50; ++i) zoom(v, 2);
  EXPECT_DOUBLE_EQ(v.kmcol, maxkmcol);
  EXPECT_DOUBLE_EQ(v.across, 3);
}

TEST(MapView, FarCellsStayIntsAtTheFinestScale) {
  mapview v = standard();
  v.kmcol = maxkmcol;
  for (int i = 0; i < 100000; ++i) pan(v, 10, -5);  // the centre as far as it goes
  EXPECT_DOUBLE_EQ(v.across, maxcentre);
  EXPECT_DOUBLE_EQ(v.up, maxcentre);
  v.kmcol = minkmcol;
  // About 120000 columns and 50000 rows away: far out, the sums still ints.
  cellpos c = cellof(v, {-206.33, 0});
  EXPECT_LT(c.col, -100000);
  EXPECT_GT(c.row, 40000);
  EXPECT_EQ(headingof(v, c), heading::left);
  EXPECT_EQ(ontoedge(v, c), (cellpos{0, v.rows - 1}));
}

TEST(MapView, PanMovesEveryCellByTheSameSteps) {
  mapview v = standard();
  place a{0.1, 0.1}, b{-3.1, 2.1};
  cellpos a0 = cellof(v, a), b0 = cellof(v, b);
  pan(v, 10, 5);  // the view right and down: the marks go left and up
  EXPECT_EQ(cellof(v, a), (cellpos{a0.col - 10, a0.row - 5}));
  EXPECT_EQ(cellof(v, b), (cellpos{b0.col - 10, b0.row - 5}));
}

struct edgecase {
  cellpos cell;
  heading way;
  cellpos shown;
};

TEST(MapView, CellsOutsideShowAtTheEdgeTheWayTheyLie) {
  const edgecase cases[] = {
      {{40, 10}, heading::none, {40, 10}},
      {{-5, 10}, heading::left, {0, 10}},
      {{90, 3}, heading::right, {79, 3}},
      {{12, -1}, heading::up, {12, 0}},
      {{12, 30}, heading::down, {12, 21}},
      // Beyond a corner the axis farther out wins, a row counting two columns.
      {{-10, -4}, heading::left, {0, 0}},
      {{-10, -6}, heading::up, {0, 0}},
      {{130, 40}, heading::right, {79, 21}},
      {{85, 40}, heading::down, {79, 21}},
  };
  mapview v = standard();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cell.col << ", " << c.cell.row);
    EXPECT_EQ(headingof(v, c.cell), c.way);
    EXPECT_EQ(ontoedge(v, c.cell), c.shown);
  }
}

TEST(MapView, PathRunsBetweenTheEndsInsideTheView) {
  mapview v = standard();
  // Along a row: from column 40 to column 50, the cells in between.
  std::vector<cellpos> row = pathcells(v, {0.1, 0.1}, {2.1, 0.1});
  ASSERT_EQ(row.size(), 9u);
  for (size_t i = 0; i < row.size(); ++i) EXPECT_EQ(row[i], (cellpos{41 + int(i), 10}));

  // To a destination far outside: cells up to the edge only.
  std::vector<cellpos> out = pathcells(v, {0.1, 0.1}, {150, 0.1});
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.back(), (cellpos{79, 10}));
  for (cellpos c : out) EXPECT_TRUE(inside(v, c));

  // Both ends outside and the line past the view: nothing.
  EXPECT_TRUE(pathcells(v, {-150, 50}, {150, 50}).empty());
  // The same cell: nothing between.
  EXPECT_TRUE(pathcells(v, {0.1, 0.1}, {0.11, 0.1}).empty());
}

}  // namespace
