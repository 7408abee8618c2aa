// The mouse on the map: a click chooses the group under it (the next one in
// a shared cell), a double click opens it, the wheel zooms about the
// pointer, a drag pans; at any window size.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/console.h"
#include "console/scripted.h"
#include "editors/showmap.h"
#include "model/coordinates.h"
#include "model/fields.h"
#include "model/mission.h"
#include "runs.h"
#include "session.h"

using namespace zandrel;

namespace {

// Ship groups 1 and 2 in the corners of the fitted view (0.2 km a column,
// 0.4 km a row: cells (1, 23) and (80, 2) of 80 x 25), 3 and 4 together in
// the cell (41, 12).
struct MapClicksTest : ::testing::Test {
  scriptedsession session;
  missiondata& current = session.mission;
  scriptedkeyboard& keys = session.keys;

  MapClicksTest() {
    const double at[][2] = {{-7.9, -4.2}, {7.9, 4.2}, {0.1, 0.1}, {0.1, 0.1}};
    current.ships[0] = 4;
    current.objects[0] = 0;
    for (int g = 0; g < 4; ++g) {
      unsigned char* rec = current.buf[g];
      std::memcpy(rec, defaultship.data(), shipfield::size);
      rec[shipfield::at(shipfield::posused, 2)] = 0;
      setkm(rec, shipfield::at(shipfield::xpos, 1), static_cast<float>(at[g][0]));
      setkm(rec, shipfield::at(shipfield::ypos, 1), static_cast<float>(at[g][1]));
    }
  }

  // The map to the end of the script; its last line, the chosen group's.
  std::string run() {
    EXPECT_FALSE(returns(session, showmap)) << "the map ended before the script";
    return rowtrimmed(thescreen().lines);
  }
};

std::string chosen(const std::string& details) { return details.substr(0, details.find(':')); }

unsigned char glyph(int col, int row) { return thescreen().at(col, row).ch; }

}  // namespace

TEST_F(MapClicksTest, AClickChoosesTheGroupUnderIt) {
  const struct {
    const char* name;
    void (*script)(scriptedkeyboard&);
    const char* details;
  } cases[] = {
      {"a group alone", [](scriptedkeyboard& k) { k.click(80, 2); }, "Ship 2"},
      {"a shared cell: its first", [](scriptedkeyboard& k) { k.click(41, 12); },
       "Ship 3 (1 of 2 here)"},
      {"again: the next there", [](scriptedkeyboard& k) { k.click(41, 12).click(41, 12); },
       "Ship 4 (2 of 2 here)"},
      {"and round again", [](scriptedkeyboard& k) { k.click(41, 12).click(41, 12).click(41, 12); },
       "Ship 3 (1 of 2 here)"},
      {"an empty cell keeps the choice", [](scriptedkeyboard& k) { k.click(80, 2).click(20, 12); },
       "Ship 2"},
      {"the title keeps it", [](scriptedkeyboard& k) { k.click(80, 2).click(1, 1); }, "Ship 2"},
      {"the legend keeps it", [](scriptedkeyboard& k) { k.click(80, 2).click(1, 24).click(1, 25); },
       "Ship 2"},
      {"the right button chooses nothing", [](scriptedkeyboard& k) { k.click(80, 2, 3); },
       "Ship 1"},
      {"a key between, the same", [](scriptedkeyboard& k) { k.click(41, 12).press('+'); },
       "Ship 3 (1 of 2 here)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetconsole();
    forgetmap(session);  // each case on a map opened afresh
    c.script(keys);
    EXPECT_EQ(chosen(run()), c.details);
  }
}

TEST_F(MapClicksTest, ADoubleClickOpensTheGroup) {
  keys.doubleclick(80, 2);
  run();
  EXPECT_EQ(rowtext(2).substr(0, 15), "   Ship Group 2");
  EXPECT_EQ(thescreen().size(), (cellsize{80, 25}));
  // Esc comes back to the map with it chosen.
  resetconsole();
  forgetmap(session);
  keys.doubleclick(80, 2).press(key::esc);
  EXPECT_EQ(chosen(run()), "Ship 2");
  // In a shared cell, the one its first click chose.
  resetconsole();
  forgetmap(session);
  keys.doubleclick(41, 12);
  run();
  EXPECT_EQ(rowtext(2).substr(0, 15), "   Ship Group 3");
  // Two slow clicks, a double click on nothing and one whose first click
  // was elsewhere open nothing.
  for (auto script :
       {+[](scriptedkeyboard& k) { k.click(80, 2).click(80, 2); },
        +[](scriptedkeyboard& k) { k.doubleclick(20, 12); },
        +[](scriptedkeyboard& k) {
          k.mouse({mouseevent::press, 1, 1, 23}).mouse({mouseevent::press, 1, 80, 2, 2});
        }}) {
    resetconsole();
    forgetmap(session);  // each case on a map opened afresh
    script(keys);
    run();
    EXPECT_EQ(rowtrimmed(1).substr(0, 3), "Map");
  }
}

// A click closes the map's help panel and does nothing else; the release
// after it is no drag.
TEST_F(MapClicksTest, AClickClosesTheHelpAndChoosesNothing) {
  keys.extended(scan::f1).mouse({mouseevent::press, 1, 80, 2});
  keys.mouse({mouseevent::release, 1, 70, 5});
  EXPECT_EQ(chosen(run()), "Ship 1");
  EXPECT_EQ(rowtext(24).substr(0, 10), "col 0.2 km");
  EXPECT_EQ(glyph(80, 2), '2') << "the plot moved";
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(rowtext(row).find("Keys:"), std::string::npos);
}

// The wheel zooms in (up) and out (down) by the + and - keys' step; the
// group under the pointer keeps its cell while the others move.
TEST_F(MapClicksTest, TheWheelZoomsAboutThePointer) {
  const struct {
    int col, row;
    bool up;
    const char* scale;
  } cases[] = {
      {1, 23, true, "col 0.1 km"},
      {80, 2, true, "col 0.1 km"},
      {80, 2, false, "col 0.4 km"},
      {41, 12, false, "col 0.4 km"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.col) + ", " + std::to_string(c.row));
    resetconsole();
    forgetmap(session);  // each case on a map opened afresh
    keys.click(c.col, c.row).wheel(c.col, c.row, c.up);
    std::string details = run();
    EXPECT_EQ(rowtext(24).substr(0, std::strlen(c.scale)), c.scale);
    EXPECT_EQ(glyph(c.col, c.row), static_cast<unsigned char>(details[5])) << details;
    EXPECT_EQ(bgat(c.col, c.row), color::blue) << "the chosen group moved";
  }
  // The wheel elsewhere than the plot does nothing.
  resetconsole();
  forgetmap(session);
  keys.wheel(1, 1, true).wheel(30, 24, true);
  run();
  EXPECT_EQ(rowtext(24).substr(0, 10), "col 0.2 km");
}

// Pressed on one cell and released on another, the plot follows the pointer.
TEST_F(MapClicksTest, ADragPans) {
  keys.drag(41, 12, 46, 14);
  EXPECT_EQ(chosen(run()), "Ship 3 (1 of 2 here)");
  EXPECT_EQ(glyph(46, 14), '3');
  EXPECT_EQ(glyph(41, 12), ' ');
  resetconsole();
  forgetmap(session);
  keys.drag(30, 10, 20, 5);  // from an empty cell: ship 2 goes past the view's top
  run();
  EXPECT_EQ(glyph(80, 2), ' ');
  EXPECT_EQ(glyph(70, 2), 0x18) << "no arrow up where ship group 2 went";
  EXPECT_EQ(glyph(31, 7), '2') << "ship group 3 and 4's cell, 10 left and 5 up";
}

namespace {

// The scripted keyboard that keeps the last frame: the map's screen of the
// window's size is put back to 80 x 25 as the map ends.
struct lastframe : scriptedkeyboard {
  screen seen;
  void show(const screen& s) override {
    scriptedkeyboard::show(s);
    seen = s;
  }
};

}  // namespace

// A larger window: the map has its size, and clicks reach its far cells.
TEST_F(MapClicksTest, ClicksReachALargeWindowsCells) {
  lastframe term;
  useterminal(&term);
  term.setwindow(120, 40);
  EXPECT_FALSE(returns(session, showmap));
  int col = 0, row = 0;
  for (int r = 2; r <= 38; ++r)
    for (int c = 1; c <= 120; ++c)
      if (term.seen.at(c, r).ch == '2' && term.seen.at(c, r).attr >> 4 == 0) {
        col = c;
        row = r;
      }
  ASSERT_GT(col, 80) << "ship group 2 not found beyond column 80";
  term.click(col, row);
  EXPECT_FALSE(returns(session, showmap));
  std::string details;
  for (int c = 1; c <= 120; ++c) details += static_cast<char>(term.seen.at(c, 40).ch);
  EXPECT_EQ(details.substr(0, 7), "Ship 2:");
  useterminal(&keys);
}
