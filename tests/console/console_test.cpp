// The two write paths of the virtual screen, its clearing, wrapping and
// scrolling, and the key reads with and without echo.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "console/console.h"
#include "console/leave.h"
#include "console/scripted.h"
#include "session.h"

using namespace zandrel;

namespace {

struct ConsoleTest : ::testing::Test {
  scriptedsession session;
};

}  // namespace

TEST_F(ConsoleTest, ClearScreenFillsWithCurrentColours) {
  textbackground(color::blue);
  textcolor(color::yellow);
  clearscreen();
  for (int row : {1, 13, 25})
    for (int col : {1, 40, 80}) {
      EXPECT_EQ(bgat(col, row), color::blue);
      EXPECT_EQ(fgat(col, row), color::yellow);
      EXPECT_EQ(thescreen().at(col, row).ch, ' ');
    }
  EXPECT_EQ(curx(), 1);
  EXPECT_EQ(cury(), 1);
}

TEST_F(ConsoleTest, ClearToEndOfLineKeepsCursorAndUsesCurrentColours) {
  outwrite("abcdefgh");
  moveto(4, 1);
  textbackground(color::red);
  cleareol();
  EXPECT_EQ(rowtrimmed(1), "abc");
  EXPECT_EQ(bgat(3, 1), color::black);
  EXPECT_EQ(bgat(4, 1), color::red);
  EXPECT_EQ(bgat(80, 1), color::red);
  EXPECT_EQ(curx(), 4);
}

// Each write starts at (col, row) on a cleared screen; the text is checked on
// the rows it reaches and the cursor where it ends.
struct writecase {
  const char* name;
  bool console;
  int col, row;
  const char* text;
  int endcol, endrow;
  int checkrow;
  const char* rowholds;
};

TEST_F(ConsoleTest, WritePathsMoveTheCursorAsTheOldConsoleDid) {
  const writecase cases[] = {
      {"console line feed keeps the column", true, 5, 3, "ab\ncd", 9, 4, 4, "      cd"},
      {"output line feed goes to column 1", false, 5, 3, "ab\ncd", 3, 4, 4, "cd"},
      {"output tab to the next multiple of eight", false, 1, 2, "  1.\tX", 10, 2, 2, "  1.    X"},
      {"output tab from column 9 goes to 17", false, 9, 2, "\tY", 18, 2, 2, "                Y"},
      {"output tab from column 8 goes to 9", false, 8, 2, "\tY", 10, 2, 2, "        Y"},
      {"output tab from column 16 goes to 17", false, 16, 2, "\tY", 18, 2, 2, "                Y"},
      {"console write wraps past column 80", true, 79, 5, "abc", 2, 6, 6, "c"},
      {"output write wraps past column 80", false, 80, 5, "xy", 2, 6, 6, "y"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetconsole();
    moveto(c.col, c.row);
    c.console ? conwrite(c.text) : outwrite(c.text);
    EXPECT_EQ(curx(), c.endcol);
    EXPECT_EQ(cury(), c.endrow);
    EXPECT_EQ(rowtrimmed(c.checkrow), c.rowholds);
  }
}

TEST_F(ConsoleTest, ConsoleWriteColoursCellsStandardOutputKeepsThem) {
  textbackground(color::blue);
  clearscreen();
  moveto(1, 1);
  textcolor(color::lightred);
  conwrite("red");
  normalvideo();
  moveto(1, 1);
  outwrite("XY");  // characters change, the red on blue stays
  EXPECT_EQ(rowtrimmed(1).substr(0, 3), "XYd");
  EXPECT_EQ(fgat(1, 1), color::lightred);
  EXPECT_EQ(bgat(1, 1), color::blue);
  EXPECT_EQ(fgat(4, 1), color::lightgray);  // cleared in light grey on blue
  EXPECT_EQ(bgat(4, 1), color::blue);
}

TEST_F(ConsoleTest, StandardOutputScrollsAtTheBottomRow) {
  moveto(1, 1);
  outwrite("top");
  moveto(1, 2);
  outwrite("second");
  moveto(1, 25);
  outwrite("bottom\nnew");
  EXPECT_EQ(rowtrimmed(1), "second");
  EXPECT_EQ(rowtrimmed(24), "bottom");
  EXPECT_EQ(rowtrimmed(25), "new");
  EXPECT_EQ(cury(), 25);
}

TEST_F(ConsoleTest, WritingTheBottomRightCellScrolls) {
  moveto(1, 1);
  outwrite("gone");
  moveto(80, 25);
  conwrite("z");
  EXPECT_EQ(rowtrimmed(1), "");
  EXPECT_EQ(thescreen().at(80, 24).ch, 'z');
  EXPECT_EQ(curx(), 1);
  EXPECT_EQ(cury(), 25);
}

TEST_F(ConsoleTest, DataBytesShowAsGlyphsNeverAsControls) {
  const unsigned char bytes[] = {27, 10, 13, 9, 0, 155};
  void (*const writers[])(unsigned char) = {conglyph, outglyph};  // row 1, row 2
  for (int row = 1; row <= 2; ++row) {
    SCOPED_TRACE(row == 1 ? "console write" : "standard output write");
    moveto(1, row);
    for (unsigned char c : bytes) writers[row - 1](c);
    EXPECT_EQ(cury(), row);
    EXPECT_EQ(curx(), 7);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(thescreen().at(i + 1, row).ch, bytes[i]) << "byte " << i;
  }
}

TEST_F(ConsoleTest, ColourNumbersAreTakenModuloThePalette) {
  textcolor(4 + 2 + 256);  // a side code of 260 is 262, or 6
  conwrite("x");
  EXPECT_EQ(fgat(1, 1), color::brown);
  textbackground(9);  // light blue: a background has only the dark eight
  conwrite("y");
  EXPECT_EQ(bgat(2, 1), color::blue);
}

// A failed check of a cell's colour names the colours it compared.
TEST(ScriptedScreen, ColoursPrintByName) {
  const struct {
    color c;
    const char* name;
  } cases[] = {
      {color::black, "black"},       {color::lightgray, "lightgray"},
      {color::darkgray, "darkgray"}, {color::lightmagenta, "lightmagenta"},
      {color::white, "white"},       {static_cast<color>(16), "colour 16"},
  };
  for (const auto& c : cases) EXPECT_EQ(testing::PrintToString(c.c), c.name);
}

TEST_F(ConsoleTest, MovesOutsideTheScreenAreClamped) {
  moveto(-89, 2);
  EXPECT_EQ(curx(), 1);
  moveto(200, 40);
  EXPECT_EQ(curx(), 80);
  EXPECT_EQ(cury(), 25);
  outwrite("(");
  EXPECT_EQ(thescreen().at(80, 24).ch, '(');  // the write scrolled the screen
}

TEST_F(ConsoleTest, ErrorReportsGoOnTheScreenAtTheCursor) {
  moveto(1, 24);
  errno = ENOENT;
  errreport("Unable to open file");
  EXPECT_EQ(rowtrimmed(24), std::string("Unable to open file: ") + std::strerror(ENOENT));
  EXPECT_EQ(cury(), 25);
  EXPECT_EQ(curx(), 1);
}

TEST_F(ConsoleTest, ReadKeyWithEchoTreatsControlKeysAsTheOldConsole) {
  session.keys.type("ab").press(key::backspace).press(key::enter);
  session.keys.press(key::backspace).press(key::esc);
  moveto(10, 3);
  EXPECT_EQ(readkeyecho(), 'a');
  EXPECT_EQ(readkeyecho(), 'b');
  EXPECT_EQ(readkeyecho(), key::backspace);
  EXPECT_EQ(curx(), 11);  // back one column, nothing erased
  EXPECT_EQ(rowtrimmed(3), "         ab");
  EXPECT_EQ(readkeyecho(), key::enter);
  EXPECT_EQ(curx(), 1);
  EXPECT_EQ(cury(), 3);
  EXPECT_EQ(readkeyecho(), key::backspace);
  EXPECT_EQ(curx(), 1);  // the first column is as far back as it goes
  EXPECT_EQ(readkeyecho(), key::esc);
  EXPECT_EQ(thescreen().at(1, 3).ch, key::esc);
}

TEST_F(ConsoleTest, ReadKeyDoesNotEchoAndDrawsFirst) {
  session.keys.type("q");
  moveto(5, 5);
  int before = session.keys.frames;
  EXPECT_EQ(readkey(), 'q');
  EXPECT_EQ(session.keys.frames, before + 1);
  EXPECT_EQ(rowtrimmed(5), "");
}

TEST_F(ConsoleTest, ReadLineEditsAndEndsOnTheNextRow) {
  session.keys.type("helo").press(key::backspace).type("p");
  session.keys.extended(scan::up).press(key::esc).line("!");
  moveto(3, 10);
  char line[20];
  EXPECT_EQ(readline(line, sizeof line), 5);
  EXPECT_STREQ(line, "help!");
  EXPECT_EQ(rowtrimmed(10), "  help!");
  EXPECT_EQ(curx(), 1);
  EXPECT_EQ(cury(), 11);
}

TEST_F(ConsoleTest, ReadLineRefusesKeysBeyondItsRoom) {
  session.keys.line(std::string(30, '7'));
  char line[6];
  EXPECT_EQ(readline(line, sizeof line), 5);
  EXPECT_STREQ(line, "77777");
  EXPECT_EQ(rowtrimmed(1), "77777");
}

TEST_F(ConsoleTest, ReadLineBackspaceReachesBackOverAWrappedRow) {
  moveto(79, 4);
  session.keys.type("abc").press(key::backspace).press(key::backspace).line("Z");
  char line[20];
  readline(line, sizeof line);
  EXPECT_STREQ(line, "aZ");
  EXPECT_EQ(thescreen().at(80, 4).ch, 'Z');
  EXPECT_EQ(thescreen().at(1, 5).ch, ' ');
}

TEST_F(ConsoleTest, RunningOutOfScriptedKeysEndsTheScenario) {
  try {
    readkey();
    FAIL() << "a key came from an empty script";
  } catch (const leaving& l) {
    EXPECT_TRUE(l.keysout);
  }
}

// The map's screen takes the window's size within the limits; every write
// and scroll keeps to the size in use, and 80 x 25 comes back blank.
TEST_F(ConsoleTest, ScreenSizesAreHeldToTheLimitsAndWritesKeepToThem) {
  struct sizecase {
    int cols, lines;
    cellsize made;
  };
  const sizecase cases[] = {
      {120, 40, {120, 40}},   {80, 24, {80, 24}}, {50, 10, {80, 24}},
      {400, 200, {320, 120}}, {80, 25, {80, 25}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.cols) + " x " + std::to_string(c.lines));
    screensize(c.cols, c.lines);
    screen& s = thescreen();
    EXPECT_EQ(s.size(), c.made);
    EXPECT_EQ(curx(), 1);
    EXPECT_EQ(cury(), 1);
    moveto(999, 999);
    EXPECT_EQ(curx(), c.made.cols);
    EXPECT_EQ(cury(), c.made.lines);
    moveto(c.made.cols, 1);
    conwrite("ab");
    EXPECT_EQ(s.at(c.made.cols, 1).ch, 'a');
    EXPECT_EQ(s.at(1, 2).ch, 'b') << "the last column wraps";
    moveto(c.made.cols, c.made.lines);
    conwrite("z");
    EXPECT_EQ(s.at(c.made.cols, c.made.lines - 1).ch, 'z') << "the last cell scrolls";
    EXPECT_EQ(s.at(1, 1).ch, 'b');
    EXPECT_EQ(s.written, c.made.lines - 1);
  }
  screensize(200, 60);
  textbackground(color::blue);
  clearscreen();
  moveto(150, 50);
  conwrite("x");
  screensize(screen::width, screen::height);
  screen fresh;
  fresh.reset();
  const screen& s = thescreen();
  EXPECT_TRUE(std::equal(&s.cells[0][0], &s.cells[0][0] + screen::maxwidth * screen::maxheight,
                         &fresh.cells[0][0]))
      << "cells left behind beyond 80 x 25";
  EXPECT_EQ(s.attr, screen::normal);
  EXPECT_EQ(s.written, 0);
}

// A size change in the script is no key unless resize keys are asked for:
// then it is 0 and scan::resize, and the window has its new size.
TEST(ScriptedKeyboard, SizeChangesAreKeysOnlyWhenAskedFor) {
  scriptedsession session;
  EXPECT_EQ(windowcells(), (cellsize{80, 25}));
  session.keys.type("a").resize(120, 40).type("b").resize(81, 24).type("c");
  EXPECT_EQ(readkey(), 'a');
  EXPECT_EQ(readkey(), 'b');
  EXPECT_EQ(windowcells(), (cellsize{120, 40}));
  resizekeys(true);
  EXPECT_EQ(readkey(), key::extended);
  EXPECT_EQ(windowcells(), (cellsize{81, 24}));
  EXPECT_EQ(readkey(), scan::resize);
  EXPECT_EQ(readkey(), 'c');
  session.keys.setwindow(200, 60);
  EXPECT_EQ(windowcells(), (cellsize{200, 60}));
}

// A signal in the script ends the program at the read after the keys
// before it, as the terminal's read does: with its number and status, and
// the keys after it left unread.
TEST(ScriptedKeyboard, SignalEndsTheReadAfterTheKeysBeforeIt) {
  scriptedsession session;
  session.keys.type("a").resize(100, 30).signal(SIGTERM).type("b");
  EXPECT_EQ(readkey(), 'a');
  try {
    readkey();
    FAIL() << "the read after the signal returned";
  } catch (const leaving& l) {
    EXPECT_EQ(l.signal, SIGTERM);
    EXPECT_EQ(l.status, 128 + SIGTERM);
    EXPECT_FALSE(l.keysout);
  }
  EXPECT_EQ(windowcells(), (cellsize{100, 30}));
  EXPECT_EQ(session.keys.left(), 1u);
  EXPECT_EQ(readkey(), 'b');
}
