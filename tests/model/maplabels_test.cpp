// The map's marks: labels never touch on a row, groups that would share a
// mark, and every group in exactly one mark inside the view.

#include "model/maplabels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace zandrel;

namespace {

// Element i of cells and of widths belongs to group i, so both lists need the same length. A width
// is the number of columns the group's own label takes.
struct markcase {
  const char* name;
  std::vector<cellpos> cells;
  std::vector<int> widths;
  // The marks wanted, by first cell, width and groups, in the order of
  // their first group.
  std::vector<mapmark> want;
};

std::vector<mapmark> sorted(std::vector<mapmark> marks) {
  // The order in which placemarks() returns marks is not part of the test. Sorting by first group
  // gives a fixed one; it needs every mark to hold at least one group.
  std::sort(marks.begin(), marks.end(),
            [](const mapmark& a, const mapmark& b) { return a.groups.front() < b.groups.front(); });
  return marks;
}

TEST(MapMarks, LabelsThatWouldTouchShareAMark) {
  // Two marks on a row need a blank column between them. A two-column label at 5 covers 5 and 6
  // and so touches one at 7, while one at 8 stays apart. A shared mark keeps the first cell and
  // the widest label: groups at 2 and 4 become one mark on columns 2 and 3, which leaves 6 free
  // for the third group.
  const markcase cases[] = {
      {"one cell", {{5, 3}, {5, 3}, {5, 3}}, {1, 1, 1}, {{{5, 3}, 1, {0, 1, 2}}}},
      {"neighbours", {{5, 3}, {6, 3}}, {1, 1}, {{{5, 3}, 1, {0, 1}}}},
      {"a blank between", {{5, 3}, {7, 3}}, {1, 1}, {{{5, 3}, 1, {0}}, {{7, 3}, 1, {1}}}},
      {"two digits against one", {{5, 3}, {7, 3}}, {2, 1}, {{{5, 3}, 2, {0, 1}}}},
      {"two digits and a blank", {{5, 3}, {8, 3}}, {2, 2}, {{{5, 3}, 2, {0}}, {{8, 3}, 2, {1}}}},
      {"one row apart",
       {{5, 3}, {5, 4}, {6, 5}},
       {2, 2, 2},
       {{{5, 3}, 2, {0}}, {{5, 4}, 2, {1}}, {{6, 5}, 2, {2}}}},
      {"a merged mark frees the cells after it",
       {{2, 0}, {4, 0}, {6, 0}},
       {2, 2, 1},
       {{{2, 0}, 2, {0, 1}}, {{6, 0}, 1, {2}}}},
      {"a row of neighbours",
       {{2, 0}, {3, 0}, {4, 0}},
       {1, 1, 1},
       {{{2, 0}, 1, {0, 1}}, {{4, 0}, 1, {2}}}},
      {"the right edge takes a two-digit label whole", {{79, 1}}, {2}, {{{78, 1}, 2, {0}}}},
      {"moved from the edge onto a neighbour", {{77, 1}, {79, 1}}, {1, 2}, {{{77, 1}, 2, {0, 1}}}},
  };
  mapview v;  // 80 columns
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<mapmark> got = sorted(placemarks(v, c.cells, c.widths));
    ASSERT_EQ(got.size(), c.want.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].at, c.want[i].at) << "mark " << i;
      EXPECT_EQ(got[i].width, c.want[i].width) << "mark " << i;
      EXPECT_EQ(got[i].groups, c.want[i].groups) << "mark " << i;
    }
  }
}

TEST(MapMarks, CountsUpToNineThenPlus) {
  EXPECT_EQ(countglyph(2), '2');
  EXPECT_EQ(countglyph(9), '9');
  EXPECT_EQ(countglyph(10), '+');
  EXPECT_EQ(countglyph(120), '+');
}

// Crowds of every density on views of several sizes: each group is in one
// mark, each mark inside the view, and no two marks touch or overlap.
TEST(MapMarks, NoTwoMarksEverTouch) {
  // The fixed seed makes each run draw the same crowds, so a round number in a failure message can
  // be reproduced.
  std::mt19937 random(24);
  for (int round = 0; round < 300; ++round) {
    mapview v;
    v.cols = 80 + static_cast<int>(random() % 3) * 40;
    v.rows = 22 + static_cast<int>(random() % 3) * 10;
    int n = 1 + static_cast<int>(random() % 120);
    // A spread of 1 piles all groups into column 0, a large one scatters them. It never exceeds
    // the columns, so the cells all start inside the view.
    int spread = 1 + static_cast<int>(random() % v.cols);
    std::vector<cellpos> cells;
    std::vector<int> widths;
    for (int i = 0; i < n; ++i) {
      cells.push_back({static_cast<int>(random() % static_cast<unsigned>(spread)),
                       static_cast<int>(random() % static_cast<unsigned>(v.rows))});
      widths.push_back(1 + static_cast<int>(random() % 2));
    }
    std::vector<mapmark> marks = placemarks(v, cells, widths);
    std::vector<int> seen(static_cast<size_t>(n), 0);
    for (const mapmark& m : marks) {
      ASSERT_FALSE(m.groups.empty());
      EXPECT_GE(m.at.col, 0);
      // The sum is the column just after the mark, so a two-column mark at 78 of 80 still fits.
      EXPECT_LE(m.at.col + m.width, v.cols);
      EXPECT_TRUE(m.at.row >= 0 && m.at.row < v.rows);
      for (int g : m.groups) {
        ++seen[static_cast<size_t>(g)];
        EXPECT_GE(m.width, widths[static_cast<size_t>(g)]) << "no room for its own label";
      }
    }
    // A count of 0 would be a group lost from the map, 2 a group drawn twice.
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int k) { return k == 1; }));
    for (const mapmark& a : marks)
      for (const mapmark& b : marks) {
        // Pairs are taken left to right only. Two marks in the same cell are not skipped, and fail
        // the check below.
        if (&a == &b || a.at.row != b.at.row || a.at.col > b.at.col) continue;
        EXPECT_GT(b.at.col, a.at.col + a.width)
            << "round " << round << ": marks at " << a.at.col << " and " << b.at.col << " touch";
      }
  }
}

}  // namespace
