// The map screen: groups in their cells for each zoom, pan and plane, the
// fit key, edge arrows, shared cells, the chosen group's details, the
// editors opened from it, and missions full or empty.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/mainmenu.h"
#include "console/console.h"
#include "console/keys.h"
#include "console/scripted.h"
#include "editors/editgroup.h"
#include "editors/editobj.h"
#include "editors/showmap.h"
#include "helplines.h"
#include "model/coordinates.h"
#include "model/fields.h"
#include "model/mission.h"
#include "runs.h"
#include "screens/loaddialog.h"
#include "session.h"

using namespace zandrel;

namespace {

// The scripted keyboard that keeps every frame it is shown.
struct recorder : scriptedkeyboard {
  std::vector<screen> seen;
  void show(const screen& s) override {
    scriptedkeyboard::show(s);
    seen.push_back(s);
  }
};

constexpr int plotfirst = 2, plotlast = 23;

std::string row(const screen& s, int r) {
  std::string t;
  for (int c = 1; c <= screen::width; ++c)
    t += static_cast<char>(s.at(c, r).ch ? s.at(c, r).ch : ' ');
  return t;
}

int bg(const screen& s, int c, int r) { return s.at(c, r).attr >> 4; }
int fg(const screen& s, int c, int r) { return s.at(c, r).attr & 0x0F; }

void placeship(missiondata& current, int g, double x, double y, double z, int side = 1) {
  unsigned char* rec = current.buf[g];
  std::memcpy(rec, defaultship.data(), shipfield::size);
  std::snprintf(reinterpret_cast<char*>(rec), shipfield::textsize, "Wing %d", (g + 1) % 100);
  rec[shipfield::side] = static_cast<unsigned char>(side);
  rec[shipfield::at(shipfield::posused, 2)] = 0;  // no destination unless a test gives one
  setkm(rec, shipfield::at(shipfield::xpos, 1), static_cast<float>(x));
  setkm(rec, shipfield::at(shipfield::ypos, 1), static_cast<float>(y));
  setkm(rec, shipfield::at(shipfield::zpos, 1), static_cast<float>(z));
}

void placeobject(missiondata& current, int g, double x, double y, double z, int type = 18) {
  unsigned char* rec = current.obj[g];
  std::memcpy(rec, defaultobject.data(), objfield::size);
  rec[objfield::objtype] = static_cast<unsigned char>(type);
  setkm(rec, objfield::objx, static_cast<float>(x));
  setkm(rec, objfield::objy, static_cast<float>(y));
  setkm(rec, objfield::objz, static_cast<float>(z));
}

struct ShowMapTest : ::testing::Test {
  scriptedsession session;
  missiondata& current = session.mission;
  recorder keys;

  ShowMapTest() { useterminal(&keys); }
  ~ShowMapTest() override { useterminal(nullptr); }

  // Ship groups 1 and 2 at the corners of a box 15.8 km by 8.4 km (and 8.4 km
  // deep), so the fitted view is 0.2 km a column and 0.4 km a row, centred on
  // the origin, with group 1 in the bottom left cell and group 2 top right.
  void anchors(int ships, int objects = 0) {
    current.ships[0] = static_cast<unsigned char>(ships);
    current.objects[0] = static_cast<unsigned char>(objects);
    placeship(current, 0, -7.9, -4.2, -4.2, 1);
    placeship(current, 1, 7.9, 4.2, 4.2, 2);
  }

  // Keys by letter: R L U D the arrows, T Shift+Tab, t Tab, e Enter; the
  // rest as they are.
  void script(const std::string& k) {
    for (char c : k) {
      switch (c) {
        case 'R': keys.extended(scan::right); break;
        case 'L': keys.extended(scan::left); break;
        case 'U': keys.extended(scan::up); break;
        case 'D': keys.extended(scan::down); break;
        case 'T': keys.extended(scan::shifttab); break;
        case 't': keys.press(key::tab); break;
        case 'e': keys.press(key::enter); break;
        default: keys.press(static_cast<unsigned char>(c)); break;
      }
    }
  }

  // Runs the map to the end of the script; the last frame is the screen.
  const screen& run(const std::string& k) {
    script(k);
    EXPECT_FALSE(returns(session, showmap)) << "the map ended before the script";
    return keys.seen.back();
  }
};

struct placecase {
  const char* name;
  double x, y, z;
  const char* keys;
  int col, row;  // where ship group 3's number must stand
};

TEST_F(ShowMapTest, GroupsStandInTheirCells) {
  const placecase cases[] = {
      {"near the middle", 0.1, 0.1, 0, "", 41, 12},
      {"up and left", -3.1, 2.1, 0, "", 25, 7},
      {"down and right", 5.1, -3.1, 0, "", 66, 20},
      {"zoomed in", 3.23, 1.13, 0, "+", 73, 7},
      {"zoomed out", -7.34, 3.16, 0, "-", 22, 9},
      {"panned right", 0.1, 0.1, 0, "R", 31, 12},
      {"panned down", 0.1, 0.1, 0, "D", 41, 7},
      {"x-z from the side", 2.13, 0, -1.37, "y", 51, 16},
      {"y-z from the side", 0, 3.33, -2.22, "x", 57, 18},
      {"back from the side", 0.1, 0.1, 3, "yz", 41, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    session.fresh();
    keys.seen.clear();
    anchors(3);
    placeship(current, 2, c.x, c.y, c.z, 3);
    const screen& s = run(c.keys);
    EXPECT_EQ(s.at(c.col, c.row).ch, '3');
    EXPECT_EQ(fg(s, c.col, c.row), 5) << "side 3's colour";
    int threes = 0;
    for (int r = plotfirst; r <= plotlast; ++r)
      for (char ch : row(s, r)) threes += ch == '3';
    EXPECT_EQ(threes, 1);
  }
}

TEST_F(ShowMapTest, FitPutsTheExtremeGroupsOnTheEdges) {
  anchors(3);
  placeship(current, 2, 1.1, 1.1, 0);
  for (const char* k : {"", "+++RRU0", "---LLD0"}) {
    SCOPED_TRACE(k);
    keys.seen.clear();
    const screen& s = run(k);
    EXPECT_EQ(s.at(1, plotlast).ch, '1');
    EXPECT_EQ(s.at(80, plotfirst).ch, '2');
  }
}

TEST_F(ShowMapTest, GroupsOutsideShowAsArrowsAtTheEdge) {
  anchors(4, 1);
  placeship(current, 2, 0.1, 3.9, 0);    // above the zoomed view
  placeship(current, 3, 0.33, -3.9, 0);  // below it
  placeobject(current, 0, 0.1, 0.1, 0);  // inside
  const screen& s = run("++");
  EXPECT_EQ(s.at(1, plotlast).ch, 0x1B) << "group 1 lies left";
  EXPECT_EQ(s.at(80, plotfirst).ch, 0x1A) << "group 2 lies right";
  EXPECT_EQ(s.at(42, plotfirst).ch, 0x18) << "group 3 lies up";
  EXPECT_EQ(s.at(47, plotlast).ch, 0x19) << "group 4 lies down";
  EXPECT_EQ(s.at(42, 12).ch, 0x04) << "the object group in its cell";
  EXPECT_EQ(fg(s, 42, 12), 14) << "a mine's yellow";
}

TEST_F(ShowMapTest, SharedCellShowsACountAndTabReachesEachGroup) {
  anchors(4, 1);
  placeship(current, 2, 1.1, 1.1, 0);
  placeship(current, 3, 1.1, 1.1, 0);
  placeobject(current, 0, 1.1, 1.1, 0);
  const int c = 46, r = 10;  // the cell of (1.1, 1.1)
  script("tt");
  script("t");
  script("t");
  script("T");
  EXPECT_FALSE(returns(session, showmap));
  // One frame a key read: Shift+Tab's two codes take two.
  ASSERT_EQ(keys.seen.size(), 7u);
  const screen& counted = keys.seen[0];
  EXPECT_EQ(counted.at(c, r).ch, '3');
  EXPECT_EQ(bg(counted, c, r), 7);
  EXPECT_EQ(fg(counted, c, r), 0);
  EXPECT_EQ(row(counted, 25).substr(0, 8), "Ship 1: ");

  const char* details[] = {"Ship 3 (1 of 3 here): Wing 3", "Ship 4 (2 of 3 here): Wing 4",
                           "Object 1 (3 of 3 here): ", "Ship 4 (2 of 3 here): Wing 4"};
  const unsigned char marks[] = {'3', '4', 0x04, '4'};
  const int frames[] = {2, 3, 4, 6};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(details[i]);
    const screen& s = keys.seen[frames[i]];
    EXPECT_EQ(row(s, 25).rfind(details[i], 0), 0u) << row(s, 25);
    EXPECT_EQ(s.at(c, r).ch, marks[i]);
    EXPECT_EQ(bg(s, c, r), 1) << "the chosen group on blue";
  }
}

// The colours of the map's parts, each read back where it stands: the
// heading, a group in its side's colour, the chosen one on blue, and an object
// type without a colour of its own, which the lists leave in the current one.
TEST_F(ShowMapTest, EachPartInItsColours) {
  anchors(3, 1);
  placeship(current, 2, 0.1, 0.1, 0, 3);
  placeobject(current, 0, -3.1, 2.1, 0, 25);
  const screen& s = run("tt");  // ship group 3 chosen
  const struct {
    const char* part;
    int col, row;
    unsigned char ch;
    int fg, bg;
  } cases[] = {
      {"the heading", 1, 1, 'M', 15, 0},
      {"a ship group of side 1", 1, plotlast, '1', 3, 0},
      {"the chosen group of side 3", 41, 12, '3', 5, 1},
      {"an object of type 25", 25, 7, 0x04, 7, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(s.at(c.col, c.row).ch, c.ch) << c.part;
    EXPECT_EQ(fg(s, c.col, c.row), c.fg) << c.part;
    EXPECT_EQ(bg(s, c.col, c.row), c.bg) << c.part;
  }
  EXPECT_EQ(fg(s, 3, 1), 15) << "the whole heading";
  EXPECT_EQ(fg(s, 4, 1), 7) << "and nothing after it";
}

TEST_F(ShowMapTest, DetailsNameTheChosenGroup) {
  anchors(3);
  placeship(current, 2, 1.1, 1.1, 0, 2);
  current.buf[2][shipfield::target1] = 0;
  current.buf[2][shipfield::target1 + 1] = 0;
  const screen& s = run("tt");
  std::string d = row(s, 25);
  EXPECT_EQ(
      d.rfind("Ship 3: Wing 3 TIE Fighter Imperial X:1.10 Y:1.10 Z:0.00 Patrol for Enemy -> 1", 0),
      0u)
      << d;
  EXPECT_EQ(fg(s, 9, 25), 4) << "the name in its side's colour";
  // The rest of the details and of the legend in the normal colour.
  for (auto [text, r] :
       {std::pair{"TIE Fighter", 25}, {"Patrol for Enemy", 25}, {"Arrows pan", 24}}) {
    size_t at = row(s, r).find(text);
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_EQ(fg(s, static_cast<int>(at) + 1, r), 7) << text;
    EXPECT_EQ(bg(s, static_cast<int>(at) + 1, r), 0) << text;
  }
  EXPECT_EQ(s.y, 25) << "the cursor keeps the last row in a window of 24 rows";
}

TEST_F(ShowMapTest, DestinationIsADottedPath) {
  anchors(3);
  placeship(current, 2, 0.1, 0.1, 0, 3);
  unsigned char* rec = current.buf[2];
  setkm(rec, shipfield::at(shipfield::xpos, 2), 2.1f);
  setkm(rec, shipfield::at(shipfield::ypos, 2), 0.1f);
  rec[shipfield::at(shipfield::posused, 2)] = 1;
  const screen& s = run("");
  EXPECT_EQ(s.at(41, 12).ch, '3');
  for (int c = 42; c <= 50; ++c) {
    EXPECT_EQ(s.at(c, 12).ch, 0xFA) << c;
    EXPECT_EQ(fg(s, c, 12), 5) << c;
  }
  EXPECT_EQ(s.at(51, 12).ch, ' ');
}

TEST_F(ShowMapTest, EnterOpensTheShipEditorAtTheGroupAndTheMapShowsTheEdit) {
  anchors(3);
  placeship(current, 2, 0.1, 0.1, 0);
  script("tte");
  for (int i = 0; i < 8; ++i) keys.extended(scan::down);  // to Location
  keys.press(key::enter).line("2.13").line("1.13").line("0");
  keys.press(key::esc);
  EXPECT_FALSE(returns(session, showmap));
  bool editor = false;
  for (const screen& s : keys.seen) editor = editor || row(s, 2).rfind("   Ship Group 3", 0) == 0;
  EXPECT_TRUE(editor) << "the ship group editor at group 3";
  const screen& back = keys.seen.back();
  EXPECT_EQ(row(back, 1).rfind("Map", 0), 0u);
  EXPECT_EQ(back.at(51, 10).ch, '3');
  EXPECT_EQ(back.at(41, 12).ch, ' ');
  EXPECT_EQ(row(back, 25).rfind("Ship 3", 0), 0u) << "still chosen";
}

TEST_F(ShowMapTest, EnterOpensTheObjectEditorAtTheGroup) {
  anchors(2, 2);
  placeobject(current, 0, 0.1, 0.1, 0);
  placeobject(current, 1, -3.1, 2.1, 0, 22);
  script("Te");  // back from ship 1 to the last group
  keys.extended(scan::down).extended(scan::down).press(key::enter);
  keys.line("0.1").line("0.1").line("0");
  keys.press(key::esc);
  EXPECT_FALSE(returns(session, showmap));
  bool editor = false;
  for (const screen& s : keys.seen) editor = editor || row(s, 2).rfind("   Object Group 2", 0) == 0;
  EXPECT_TRUE(editor);
  const screen& back = keys.seen.back();
  EXPECT_EQ(row(back, 25).rfind("Object 2 (2 of 2 here)", 0), 0u) << "moved onto object 1";
  EXPECT_EQ(back.at(41, 12).ch, 0x04);
  EXPECT_EQ(fg(back, 41, 12), 15) << "a buoy's white";
  EXPECT_EQ(back.at(25, 7).ch, ' ');
}

TEST_F(ShowMapTest, PanChangesOnlyTheCellsOfMarks) {
  anchors(6, 3);
  placeship(current, 2, 0.1, 0.1, 0);
  placeship(current, 3, -3.1, 2.1, 0);
  placeship(current, 4, 5.1, -3.1, 0);
  placeship(current, 5, 1.1, 1.1, 0);
  placeobject(current, 0, 2.1, -1.1, 0);
  placeobject(current, 1, -5.1, -1.1, 0);
  placeobject(current, 2, 3.1, 3.1, 0);
  script("R");
  EXPECT_FALSE(returns(session, showmap));
  const screen &a = keys.seen.front(), &b = keys.seen.back();
  int changed = 0;
  for (int r = plotfirst; r <= plotlast; ++r)
    for (int c = 1; c <= screen::width; ++c) {
      bool marked = a.at(c, r).ch != ' ' || b.at(c, r).ch != ' ';
      if (!(a.at(c, r) == b.at(c, r))) {
        ++changed;
        EXPECT_TRUE(marked) << c << ", " << r;
      }
    }
  EXPECT_GT(changed, 0);
  EXPECT_LE(changed, 2 * 9 + 1);
}

TEST_F(ShowMapTest, FullMissionPlotsAndReachesEveryGroup) {
  current.ships[0] = shipslots;
  current.objects[0] = objectslots;
  for (int g = 0; g < shipslots; ++g)
    placeship(current, g, -100 + 10 * g, 100 - 9 * g, g % 3, g % 4);
  placeship(current, 0, 206.33, -203.136, 0);  // the farthest words there are
  for (int g = 0; g < objectslots; ++g)
    placeobject(current, g, (g * 37) % 200 - 100, (g * 53) % 200 - 100, 0, 18 + g % 32);
  missiondata before = current;
  std::string k;
  for (int i = 0; i < shipslots + objectslots; ++i) k += 't';
  run(k);
  ASSERT_EQ(keys.seen.size(), size_t{shipslots + objectslots + 1});
  for (int i = 0; i <= shipslots + objectslots; ++i) {
    int n = i % (shipslots + objectslots);
    std::string want = n < shipslots ? "Ship " + std::to_string(n + 1)
                                     : "Object " + std::to_string(n - shipslots + 1);
    const screen& s = keys.seen[i];
    EXPECT_EQ(row(s, 25).rfind(want, 0), 0u) << row(s, 25);
    int chosen = 0;
    for (int r = plotfirst; r <= plotlast; ++r)
      for (int c = 1; c <= screen::width; ++c) chosen += bg(s, c, r) == 1;
    EXPECT_GE(chosen, 1) << want << " is not marked";
  }
  EXPECT_EQ(std::memcmp(before.buf, current.buf, sizeof current.buf), 0);
  EXPECT_EQ(std::memcmp(before.obj, current.obj, sizeof current.obj), 0);
}

TEST_F(ShowMapTest, EmptyMissionShowsAnEmptyMapAndReturns) {
  script("t0+-Re");
  keys.press(key::esc);
  EXPECT_TRUE(returns(session, showmap));
  const screen& s = keys.seen.back();
  EXPECT_EQ(row(s, 25).rfind("No groups in this mission.", 0), 0u);
  for (int r = plotfirst; r <= plotlast; ++r) EXPECT_EQ(row(s, r), std::string(80, ' ')) << r;
  EXPECT_NE(row(s, 24).find("km, row"), std::string::npos);
}

TEST_F(ShowMapTest, MainMenuOpensTheMapAndIsRebuiltAfterIt) {
  anchors(2);
  script("m");
  keys.press(key::esc);
  EXPECT_FALSE(returns(session, mainmenu));
  ASSERT_GE(keys.seen.size(), 3u);
  EXPECT_EQ(row(keys.seen[1], 1).rfind("Map", 0), 0u);
  const screen& menu = keys.seen.back();
  EXPECT_NE(row(menu, 1).find("Zandrel"), std::string::npos);
  EXPECT_EQ(row(menu, 21).substr(9, 10), "Edit Ships");
  EXPECT_NE(row(menu, 4).find("Wing 1"), std::string::npos);
}

// The window's size, the plot rows from 2 to the third-last, the legend on
// the second-last and the details on the last. Groups 1 and 2 at two corners
// of a box that fits the plot exactly at 0.1 km a column: the fit puts them
// in its bottom-left and top-right cells, at the start and after zooming,
// panning and fitting again.
TEST_F(ShowMapTest, TheMapTakesTheWindowsSizeAndFitsIntoAllOfIt) {
  struct windowcase {
    int cols, lines;
    int plotlast, legend, details;
  };
  const windowcase cases[] = {
      {80, 24, 22, 23, 24},
      {80, 25, 23, 24, 25},
      {120, 40, 38, 39, 40},
      {200, 60, 58, 59, 60},
  };
  for (const auto& c : cases) {
    for (const char* k : {"", "++RRU0"}) {
      SCOPED_TRACE(std::to_string(c.cols) + " x " + std::to_string(c.lines) + " after \"" + k +
                   "\"");
      session.fresh();
      keys.seen.clear();
      keys.setwindow(c.cols, c.lines);
      double across = 0.1 * (c.cols - 1) / 2, up = 0.2 * (c.plotlast - plotfirst) / 2;
      current.ships[0] = 3;
      placeship(current, 0, -across, -up, 0, 1);
      placeship(current, 1, across, up, 0, 2);
      placeship(current, 2, 0.03, 0.03, 0, 3);
      const screen& s = run(k);
      EXPECT_EQ(s.size(), (cellsize{c.cols, c.lines}));
      EXPECT_EQ(row(s, 1).rfind("Map", 0), 0u);
      EXPECT_EQ(s.at(1, c.plotlast).ch, '1') << "bottom left";
      EXPECT_EQ(s.at(c.cols, plotfirst).ch, '2') << "top right";
      int marks = 0;
      for (int r = plotfirst; r <= c.plotlast; ++r)
        for (int col = 1; col <= c.cols; ++col) marks += s.at(col, r).ch != ' ';
      EXPECT_EQ(marks, 3) << "every group once in the plot, nothing else";
      std::string legend;
      for (int col = 1; col <= c.cols; ++col) legend += static_cast<char>(s.at(col, c.legend).ch);
      EXPECT_EQ(legend.rfind("col 0.", 0), 0u) << legend;
      EXPECT_NE(legend.find(" km  Arrows pan"), std::string::npos) << legend;
      EXPECT_EQ(s.at(c.cols, c.legend).ch, ' ') << "the last column stays free";
      std::string details;
      for (int col = 1; col <= c.cols; ++col) details += static_cast<char>(s.at(col, c.details).ch);
      EXPECT_EQ(details.rfind("Ship 1: Wing 1", 0), 0u) << details;
      EXPECT_EQ(s.y, c.lines) << "the cursor on the last row keeps the legend and details in view";
      EXPECT_EQ(s.x, c.cols);
      if (c.cols > 80) {
        EXPECT_NE(legend.find("x y z"), std::string::npos) << "the legend cut short";
      }
    }
  }
}

// A resize read as a key: the map draws itself at the new size (its first
// frame there) with the same centre and scale, the same group chosen, at
// once and with the help panel up as well.
TEST_F(ShowMapTest, AResizeRedrawsTheMapAtTheNewSize) {
  for (bool help : {false, true}) {
    SCOPED_TRACE(help ? "with the help up" : "without");
    session.fresh();
    keys.seen.clear();
    keys.setwindow(80, 25);
    anchors(3);
    placeship(current, 2, 0.1, 0.1, 0, 3);
    script("t");  // ship 2 chosen
    if (help) keys.extended(scan::f1);
    keys.resize(120, 40);
    keys.resize(80, 24);
    const screen& last = run("");
    EXPECT_EQ(last.size(), (cellsize{80, 24}));
    struct seen {
      int cols, lines;
      int col, row;  // of group 3, which stays near the centre
      const char* details;
    };
    const seen sizes[] = {{80, 25, 41, 12, "Ship 1: Wing 1"},
                          {120, 40, 61, 20, "Ship 2: Wing 2"},
                          {80, 24, 41, 12, "Ship 2: Wing 2"}};
    size_t at = 0;
    for (const seen& want : sizes) {
      SCOPED_TRACE(std::to_string(want.cols) + " x " + std::to_string(want.lines));
      while (at < keys.seen.size() && keys.seen[at].size() != cellsize{want.cols, want.lines}) ++at;
      ASSERT_LT(at, keys.seen.size()) << "never drawn at this size";
      const screen& s = keys.seen[at];
      EXPECT_EQ(s.at(want.col, want.row).ch, '3');
      std::string legend, details;
      for (int col = 1; col <= want.cols; ++col) {
        legend += static_cast<char>(s.at(col, want.lines - 1).ch);
        details += static_cast<char>(s.at(col, want.lines).ch);
      }
      EXPECT_EQ(legend.rfind("col 0.2 km, row 0.4 km", 0), 0u) << legend;
      EXPECT_EQ(details.rfind(want.details, 0), 0u) << details;
      EXPECT_EQ(s.y, want.lines);
    }
  }
}

// Leaving the map at any size gives the main menu the 80 x 25 screen it had
// before, cell for cell; a resize outside the map is no key at all.
TEST_F(ShowMapTest, TheMainMenuAfterTheMapIsAsBefore) {
  struct leavecase {
    const char* name;
    int cols, lines;
    bool resized;  // the window changes while the map is up
  };
  const leavecase cases[] = {
      {"80 x 25", 80, 25, false},
      {"200 x 60", 200, 60, false},
      {"80 x 24", 80, 24, false},
      {"resized to 120 x 40 in the map", 80, 25, true},
  };
  auto same = [](const screen& a, const screen& b) {
    return a.size() == b.size() && a.x == b.x && a.y == b.y && a.attr == b.attr &&
           a.cursor == b.cursor && a.written == b.written &&
           std::equal(&a.cells[0][0], &a.cells[0][0] + screen::maxwidth * screen::maxheight,
                      &b.cells[0][0]);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    session.fresh();
    resetconsole();
    keys.seen.clear();
    keys.setwindow(c.cols, c.lines);
    anchors(2);
    script("m");
    if (c.resized) keys.resize(120, 40);
    keys.press(key::esc);
    keys.resize(150, 50);  // at the main menu: no key
    EXPECT_FALSE(returns(session, mainmenu));
    // The menu, the map (and the map's read of the resize, the map at the
    // new size), the menu: the resize at the menu adds no frame.
    ASSERT_EQ(keys.seen.size(), c.resized ? 5u : 3u);
    const screen& before = keys.seen.front();
    const screen& map = keys.seen[1];
    EXPECT_EQ(row(map, 1).rfind("Map", 0), 0u);
    EXPECT_EQ(map.size(), (cellsize{c.cols, c.lines}));
    if (c.resized) {
      EXPECT_EQ(keys.seen[3].size(), (cellsize{120, 40}));
    }
    const screen& after = keys.seen.back();
    EXPECT_EQ(after.size(), (cellsize{80, 25}));
    EXPECT_TRUE(same(before, after)) << "the main menu differs after the map";
    EXPECT_TRUE(same(after, thescreen()));
  }
}

// An editor opened from the map at a large window has the 80 x 25 screen
// every editor has, a resize while it is up is no key, and back on the map
// the map takes the window's size again.
TEST_F(ShowMapTest, AnEditorOpenedFromALargeMapHasTheStandardScreen) {
  keys.setwindow(200, 60);
  anchors(3);
  placeship(current, 2, 0.1, 0.1, 0);
  script("tte");
  keys.resize(120, 40);
  keys.press(key::esc);
  keys.resize(150, 50);  // back on the map: read as a key again
  EXPECT_FALSE(returns(session, showmap));
  size_t editor = 0;
  while (editor < keys.seen.size() && row(keys.seen[editor], 2).rfind("   Ship Group 3", 0) != 0)
    ++editor;
  ASSERT_LT(editor, keys.seen.size()) << "the ship group editor at group 3";
  EXPECT_EQ(keys.seen[editor].size(), (cellsize{80, 25}));
  EXPECT_EQ(keys.seen[editor - 1].size(), (cellsize{200, 60})) << "the map before it";
  ASSERT_EQ(keys.seen.size(), editor + 4) << "the resize in the editor was read as a key";
  EXPECT_EQ(keys.seen.back().size(), (cellsize{150, 50}));
  const screen& back = keys.seen[editor + 1];
  EXPECT_EQ(back.size(), (cellsize{120, 40}));
  EXPECT_EQ(row(back, 1).rfind("Map", 0), 0u);
  EXPECT_EQ(row(back, 40).rfind("Ship 3", 0), 0u) << "still chosen";
}

}  // namespace

namespace {

// The editors' entry points the map uses open nothing for a group the
// mission does not hold: no key is read and nothing changes.
TEST(EditorsAtAGroup, GroupsNotThereOpenNothing) {
  scriptedsession session;
  missiondata& current = session.mission;
  current.ships[0] = 2;
  current.objects[0] = 1;
  missiondata before = current;
  for (int g : {-1, 2, 255}) {
    SCOPED_TRACE(g);
    editgroupat(session, g);
    editobjat(session, g == 2 ? 1 : g);
    EXPECT_EQ(session.keys.frames, 0);
  }
  EXPECT_EQ(std::memcmp(before.buf, current.buf, sizeof current.buf), 0);
  EXPECT_EQ(std::memcmp(before.obj, current.obj, sizeof current.obj), 0);
}

}  // namespace

namespace {

// The runs of cells that are not blank on a plot row, path dots aside: each
// must be one label.
std::vector<std::pair<int, int>> runs(const screen& s, int r) {
  std::vector<std::pair<int, int>> found;  // first column, length
  for (int c = 1; c <= s.cols; ++c) {
    unsigned char ch = s.at(c, r).ch;
    if (ch == ' ' || ch == 0xFA) continue;
    if (!found.empty() && found.back().first + found.back().second == c)
      ++found.back().second;
    else
      found.push_back({c, 1});
  }
  return found;
}

std::string rowof(const screen& s, int r) {
  std::string t;
  for (int c = 1; c <= s.cols; ++c) t += static_cast<char>(s.at(c, r).ch);
  return t;
}

// Sixteen ship groups, most of them a cell or two apart along two rows, and
// objects among them: two-digit numbers and counts would run together. At
// every frame, as Tab goes through every group, each run of marks on a row
// is one label: a group's number (two digits in one colour), a count on
// grey, an object's mark; and the legend says what a count means.
TEST_F(ShowMapTest, LabelsNeverTouchAndCrowdsShowACount) {
  anchors(16, 3);
  for (int g = 2; g < 16; ++g) placeship(current, g, -2 + 0.3 * g, g % 2 ? 1.0 : 1.3, 0, 1 + g % 3);
  for (int o = 0; o < 3; ++o) placeobject(current, o, 0.2 + 0.25 * o, 1.0, 0);
  std::string k(19, 't');
  run(k);
  ASSERT_EQ(keys.seen.size(), 20u);
  bool counted = false;
  for (const screen& s : keys.seen) {
    for (int r = plotfirst; r <= plotlast; ++r)
      for (auto [c, n] : runs(s, r)) {
        SCOPED_TRACE(rowof(s, r));
        ASSERT_LE(n, 2) << "labels touch at column " << c;
        std::string label = rowof(s, r).substr(static_cast<size_t>(c - 1), static_cast<size_t>(n));
        if (n == 2) {
          EXPECT_TRUE(std::isdigit(label[0]) && std::isdigit(label[1])) << label;
          EXPECT_EQ(s.at(c, r).attr, s.at(c + 1, r).attr) << "two labels side by side: " << label;
          int number = std::stoi(label);
          EXPECT_TRUE(number >= 10 && number <= 16) << label;
        } else if (bg(s, c, r) == 7) {
          counted = true;
          EXPECT_TRUE(label[0] == '+' || (label[0] >= '2' && label[0] <= '9')) << label;
        }
      }
  }
  EXPECT_TRUE(counted) << "the crowd never showed a count";
  const screen& last = keys.seen.back();
  std::string legend = rowof(last, 24);
  size_t at = legend.find("3 = 3 groups");
  ASSERT_NE(at, std::string::npos) << legend;
  EXPECT_EQ(bg(last, static_cast<int>(at) + 1, 24), 7) << "the count as the plot shows it";
}

// The legend and the details at every width: never into the last column,
// nothing cut in the middle, Esc and F1 always there; a wider window shows
// every piece whole.
TEST_F(ShowMapTest, LegendAndDetailsFitTheWidthAndAWideWindowShowsThemWhole) {
  const std::string full =
      "Ship 3: Fourteen chars TIE Interceptor Freelance X:-10.25 Y:-33.50 Z:-47.75 Go to "
      "Rendezvous -> 1 -> 2";
  const std::vector<std::string> keys80 = {"Tab pick", "Enter edit", "Esc back", "F1 keys"};
  const std::vector<std::string> keysall = {"Arrows pan", "+ - zoom", "0 fit",    "Tab pick",
                                            "Enter edit", "x y z",    "Esc back", "F1 keys"};
  for (int cols : {80, 100, 120, 160}) {
    SCOPED_TRACE(cols);
    session.fresh();
    keys.seen.clear();
    keys.setwindow(cols, 25);
    anchors(3);
    placeship(current, 2, -10.25, -33.5, -47.75, 3);
    unsigned char* rec = current.buf[2];
    std::snprintf(reinterpret_cast<char*>(rec), shipfield::textsize, "Fourteen chars");
    rec[shipfield::crafttype] = 5;  // TIE Interceptor
    rec[shipfield::order] = 11;     // Go to Rendezvous
    rec[shipfield::target1] = 0;
    rec[shipfield::target1 + 1] = 0;
    rec[shipfield::target2] = 1;
    rec[shipfield::target2 + 1] = 0;
    const screen& s = run("tt");
    std::string legend = rowof(s, 24), details = rowof(s, 25);
    EXPECT_EQ(legend.back(), ' ') << "the legend in the last column";
    EXPECT_EQ(details.back(), ' ') << "the details in the last column";
    for (const std::string& piece : cols >= 120 ? keysall : keys80)
      EXPECT_NE(legend.find(piece), std::string::npos) << piece << " left out: " << legend;
    std::string shown = details.substr(0, details.find_last_not_of(' ') + 1);
    if (cols >= 120) {
      EXPECT_EQ(shown, full);
      continue;
    }
    // Narrower: pieces left out or shortened, each shown whole.
    for (const char* piece : {"Ship 3: Fourteen chars", "Go to Rendezvous", "-> 1", "-> 2"})
      EXPECT_NE(shown.find(piece), std::string::npos) << piece << " left out: " << shown;
    for (const char* word : {"Rende ", "Intercep ", "Freel "})
      EXPECT_EQ((shown + " ").find(word), std::string::npos) << "cut: " << shown;
  }
}

// Esc in an editor opened from the map goes back to the map, and its help
// says so; from the main menu it says the main menu.
TEST_F(ShowMapTest, TheEditorsHelpSaysWhereEscGoes) {
  anchors(3, 1);
  placeship(current, 2, 0.1, 0.1, 0);
  placeobject(current, 0, 1.1, 1.1, 0);
  for (const char* k : {"tte", "TTe"}) {
    SCOPED_TRACE(k);
    keys.seen.clear();
    script(k);
    keys.extended(scan::f1);
    EXPECT_FALSE(returns(session, showmap));
    const screen& panel = keys.seen.back();
    bool tomap = false, tomenu = false;
    for (int r = 1; r <= 25; ++r) {
      tomap = tomap || rowof(panel, r).find("Esc           back to the map") != std::string::npos;
      tomenu = tomenu || rowof(panel, r).find("back to the main menu") != std::string::npos;
    }
    EXPECT_TRUE(tomap);
    EXPECT_FALSE(tomenu);
  }
  keys.seen.clear();
  keys.type("3\r").extended(scan::f1);
  EXPECT_FALSE(returns(session, editgroup));
  bool tomenu = false;
  for (int r = 1; r <= 25; ++r)
    tomenu = tomenu || rowof(keys.seen.back(), r).find("Esc           back to the main menu") !=
                           std::string::npos;
  EXPECT_TRUE(tomenu);
}

// The map comes back with the group last edited or chosen, and its zoom,
// pan and plane: after an editor whose group keys stepped to other groups,
// and when it is opened again from the main menu. A load starts it afresh.
TEST_F(ShowMapTest, TheMapKeepsItsChoiceAndViewWhileTheProgramRuns) {
  anchors(5, 1);
  for (int g = 2; g < 5; ++g) placeship(current, g, 0.5 * g, 0.3 * g, 0.2 * g);
  placeobject(current, 0, 1.1, -1.1, 0);
  // On the map: ship 2, the side view, zoomed and panned; Enter opens ship
  // 2, Right twice steps to ship 4, Esc back to the map, Esc to the menu.
  script("mty+R");
  keys.press(key::enter).extended(scan::right).extended(scan::right).press(key::esc);
  keys.press(key::esc);
  script("m");
  EXPECT_FALSE(returns(session, mainmenu));
  size_t editor = 0;
  while (editor < keys.seen.size() && row(keys.seen[editor], 2).rfind("   Ship Group", 0) != 0)
    ++editor;
  ASSERT_LT(editor, keys.seen.size());
  size_t map = editor;
  while (map < keys.seen.size() && row(keys.seen[map], 1).rfind("Map", 0) != 0) ++map;
  ASSERT_LT(map, keys.seen.size()) << "never back on the map";
  const screen& before = keys.seen[editor - 1];
  const screen& back = keys.seen[map];
  const screen& again = keys.seen.back();
  EXPECT_EQ(row(back, 25).rfind("Ship 4:", 0), 0u) << row(back, 25);
  EXPECT_EQ(row(again, 25).rfind("Ship 4:", 0), 0u) << row(again, 25);
  for (const screen* s : {&back, &again}) {
    EXPECT_EQ(row(*s, 1), row(before, 1)) << "the plane or the centre changed";
    EXPECT_EQ(row(*s, 24).substr(0, 24), row(before, 24).substr(0, 24)) << "the zoom changed";
  }
  int before4 = 0;
  for (int r = plotfirst; r <= plotlast; ++r)
    before4 += row(again, r).find('4') != std::string::npos;
  EXPECT_EQ(before4, 1);

  // Chosen on the map, left by Esc: chosen again.
  keys.seen.clear();
  script("T");
  keys.press(key::esc);
  EXPECT_TRUE(returns(session, showmap));
  script("");
  EXPECT_FALSE(returns(session, showmap));
  EXPECT_EQ(row(keys.seen.back(), 25).rfind("Ship 3:", 0), 0u) << row(keys.seen.back(), 25);

  // Another load: the map fits the mission anew, ship 1 chosen.
  ++session.loadcount;
  keys.seen.clear();
  EXPECT_FALSE(returns(session, showmap));
  EXPECT_EQ(row(keys.seen.back(), 25).rfind("Ship 1:", 0), 0u) << row(keys.seen.back(), 25);
  EXPECT_EQ(row(keys.seen.back(), 1).find("from the side"), std::string::npos) << "the old plane";
}

// A key of the map, pressed after its F1 panel (closed by a key it takes)
// with ship groups 1 to 3 on the fitted view (group 1 chosen, centre 0, 0,
// 0.2 km a column): its line in the panel, and what it did. before: keys
// first, so that the key has something to change.
struct mapkeycase {
  const char* name;
  const char* before;
  int code;
  const char* keys;
  const char* does;
  int row;            // where the map shows what the key did, 0 if it returns
  const char* shows;  // what that row then holds
};

void PrintTo(const mapkeycase& c, std::ostream* os) { *os << c.name; }

const mapkeycase mapkeycases[] = {
    {"Left", "", extkey(scan::left), "Left", "pan left", 1, "centre -2.00, 0.00 km"},
    {"Right", "", extkey(scan::right), "Right", "pan right", 1, "centre 2.00, 0.00 km"},
    {"Up", "", extkey(scan::up), "Up", "pan up", 1, "centre 0.00, 2.00 km"},
    {"Down", "", extkey(scan::down), "Down", "pan down", 1, "centre 0.00, -2.00 km"},
    {"Plus", "", '+', "+", "zoom in", 24, "col 0.1 km, row 0.2 km"},
    {"Minus", "", '-', "-", "zoom out", 24, "col 0.4 km, row 0.8 km"},
    {"FitCentre", "R", '0', "0", "fit every group into view", 1, "centre 0.00, 0.00 km"},
    {"FitScale", "+", '0', "0", "fit every group into view", 24, "col 0.2 km, row 0.4 km"},
    {"Tab", "", key::tab, "Tab  n", "choose the next group", 25, "Ship 2: "},
    {"N", "", 'n', "Tab  n", "choose the next group", 25, "Ship 2: "},
    {"ShiftTab", "", extkey(scan::shifttab), "Shift+Tab  p", "choose the previous group", 25,
     "Ship 3: "},
    {"P", "", 'p', "Shift+Tab  p", "choose the previous group", 25, "Ship 3: "},
    {"Enter", "t", key::enter, "Enter", "open the chosen group in its editor", 2,
     "   Ship Group 2 "},
    {"Z", "x", 'z', "z", "view X-Y, from above", 1, "X across, Y up (from above)"},
    {"Y", "", 'y', "y", "view X-Z, from the side", 1, "X across, Z up (from the side)"},
    {"X", "", 'x', "x", "view Y-Z, from the side", 1, "Y across, Z up (from the side)"},
    {"Esc", "", key::esc, "Esc", "back to the main menu", 0, ""},
};

struct MapKeys : ShowMapTest, ::testing::WithParamInterface<mapkeycase> {};

TEST_P(MapKeys, KeyDoesWhatItsLineInTheHelpSays) {
  const mapkeycase& c = GetParam();
  anchors(3);
  placeship(current, 2, 0.1, 0.1, 0);
  script(c.before);
  keys.extended(scan::f1).press(key::space);
  press(keys, c.code);
  bool returned = returns(session, showmap);
  const screen* panel = nullptr;
  for (const screen& s : keys.seen)
    for (int r = 1; r <= screen::height; ++r)
      if (row(s, r).find(" Keys: map ") != std::string::npos) panel = &s;
  ASSERT_NE(panel, nullptr) << "F1 showed no panel";
  EXPECT_TRUE(tells(*panel, c.keys, c.does));
  EXPECT_EQ(returned, c.row == 0);
  if (c.row == 0) return;
  std::string there = row(keys.seen.back(), c.row);
  EXPECT_NE(there.find(c.shows), std::string::npos) << "row " << c.row << ": " << there;
}

INSTANTIATE_TEST_SUITE_P(Rows, MapKeys, ::testing::ValuesIn(mapkeycases),
                         [](const ::testing::TestParamInfo<mapkeycase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

// A target one past the last group names no group: the details leave it out,
// and the last group itself is still named.
TEST_F(ShowMapTest, DetailsLeaveOutATargetPastTheLastGroup) {
  anchors(3);
  placeship(current, 2, 1.1, 1.1, 0, 2);
  setref(current.buf[2], shipfield::target1, 3);  // one past ship group 3
  setref(current.buf[2], shipfield::target2, 2);  // ship group 3 itself
  const screen& s = run("tt");
  std::string d = row(s, 25);
  EXPECT_EQ(d.find("-> 4"), std::string::npos) << d;
  EXPECT_NE(d.find("-> 3"), std::string::npos) << d;
}
