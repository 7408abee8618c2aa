// makebox, getint and getfloat at the cursor, as every screen uses them.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/leave.h"
#include "console/scripted.h"
#include "screens/getnumber.h"
#include "screens/makebox.h"
#include "session.h"

using namespace zandrel;

namespace {

// Typed lines are queued in session.keys before the prompt runs, so a test must supply every
// answer, refused ones included, before it calls getint or getfloat.
struct PromptTest : ::testing::Test {
  scriptedsession session;
  void lines(const std::vector<std::string>& typed) {
    for (const auto& l : typed) session.keys.line(l);
  }
};

}  // namespace

TEST_F(PromptTest, MakeboxDrawsItsCornersAndEdgesInWhite) {
  textbackground(color::blue);
  clearscreen();
  // The right edge falls at 4 + 74 - 1 = 77 but the bottom one at 2 + 22 = 24, so this box spans
  // 74 columns and 23 rows.
  makebox(4, 2, 74, 22);
  auto& s = thescreen();
  EXPECT_EQ(s.at(4, 2).ch, 218);
  EXPECT_EQ(s.at(77, 2).ch, 191);
  EXPECT_EQ(s.at(4, 24).ch, 192);
  EXPECT_EQ(s.at(77, 24).ch, 217);
  EXPECT_EQ(s.at(5, 2).ch, 196);
  EXPECT_EQ(s.at(76, 24).ch, 196);
  EXPECT_EQ(s.at(4, 3).ch, 179);
  EXPECT_EQ(s.at(77, 23).ch, 179);
  EXPECT_EQ(s.at(40, 12).ch, ' ');  // the inside is left alone
  EXPECT_EQ(fgat(4, 2), color::white);
  EXPECT_EQ(bgat(4, 2), color::blue);  // the background is kept
  // makebox leaves the normal attribute behind, not the blue set above, so a caller that wants its
  // own colours must set them again.
  EXPECT_EQ(s.attr, screen::normal);
}

// Each case types its lines at column 20 of row 5 and expects the value after
// reading exactly `reads` of them.
struct intcase {
  const char* name;
  int upper, lower;
  std::vector<std::string> typed;
  int value;
  size_t reads;
};

TEST_F(PromptTest, GetintAsksAgainInPlaceUntilInRange) {
  // The upper bound comes before the lower, as in getint's arguments. 2^64 + 2^32 + 3 shrinks to
  // 2^32 + 3 in 64 bits and to 3 in 32, so it catches a range check made only after narrowing.
  const intcase cases[] = {
      {"out of range, letter, then good", 3, 0, {"7", "x", "2"}, 2, 3},
      {"digits then letters", 14, 0, {"12abc"}, 12, 1},
      {"a leading blank is ignored", 14, 0, {" 5", "5"}, 5, 2},
      {"empty line is 0", 3, 0, {""}, 0, 1},
      {"empty line refused when 0 is out", 6, 1, {"", "6"}, 6, 2},
      {"more digits than an int holds", 100, 0, {"99999999999999999999999", "100"}, 100, 2},
      {"a sign is not a digit", 5, 0, {"-1", "+2", "3"}, 3, 3},
      // Numbers that wrap round a 64-bit word to a value in range.
      {"2^64 + 1 is not 1", 20, 0, {"18446744073709551617", "7"}, 7, 2},
      {"2^64 + 2^32 + 3 is not 3", 20, 0, {"18446744078004518915", "8"}, 8, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetconsole();
    lines(c.typed);
    session.keys.line("999");  // a line that must not be reached
    moveto(20, 5);
    EXPECT_EQ(getint(c.upper, c.lower), c.value);
    // The unread 999 and its Enter are four keys: fewer means getint read past the good line, more
    // means it stopped early.
    EXPECT_EQ(session.keys.left(), 4u);
    EXPECT_EQ(curx(), 1);
    // Refused lines do not move the prompt down; the cursor is one row lower however many were
    // typed.
    EXPECT_EQ(cury(), 6);
    while (session.keys.left()) readkey();
  }
}

TEST_F(PromptTest, GetintLeavesTheOlderTypingVisible) {
  lines({"7", "x", "2"});
  moveto(10, 8);
  outwrite("Tour: ");
  EXPECT_EQ(getint(3, 0), 2);
  EXPECT_EQ(rowtext(8).substr(0, 17), "         Tour: 2 ");
  lines({"123", "4"});
  moveto(1, 10);
  EXPECT_EQ(getint(5, 0), 4);
  // The refused 123 is not erased: 4 lands on its first digit and 23 stays.
  EXPECT_EQ(rowtext(10).substr(0, 4), "423 ");
}

struct floatcase {
  const char* name;
  std::vector<std::string> typed;
  float value;
};

TEST_F(PromptTest, GetfloatTakesDecimalNumbersWithinBounds) {
  // 100.0000001 becomes exactly 100 as a float, so it is refused only if the bound is checked
  // before narrowing. 0x10 stops at the x and gives 0 without asking again.
  const floatcase cases[] = {
      {"negative", {"-3.5"}, -3.5f},
      {"leading point", {".25"}, 0.25f},
      {"exponent", {"1e2"}, 100.0f},
      {"lone slash", {"/"}, 0.0f},
      {"lone minus", {"-"}, 0.0f},
      {"lone point", {"."}, 0.0f},
      {"empty", {""}, 0.0f},
      {"plus sign ignored", {"+1", "2"}, 2.0f},
      {"out of range", {"100.5", "-101", "-100"}, -100.0f},
      {"just above the bound as text", {"100.0000001", "1"}, 1.0f},
      {"overflowing exponent", {"1e999", "3"}, 3.0f},
      {"not a number", {"-nan", "4"}, 4.0f},
      {"no hexadecimal", {"0x10"}, 0.0f},
      {"trailing text", {"2.5km"}, 2.5f},
      {"exponent without digits", {"2e"}, 2.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetconsole();
    lines(c.typed);
    session.keys.line("7");  // must not be reached
    moveto(16, 22);
    float v = getfloat(100, -100);
    EXPECT_TRUE(std::isfinite(v));
    EXPECT_FLOAT_EQ(v, c.value);
    EXPECT_EQ(session.keys.left(), 2u);
    while (session.keys.left()) readkey();
  }
}

TEST_F(PromptTest, AVeryLongLineNeitherHarmsNorChangesItsMeaning) {
  session.keys.line("5" + std::string(500, 'x'));
  moveto(1, 3);
  EXPECT_EQ(getint(9, 0), 5);
  session.keys.line("-1." + std::string(300, '5'));
  // The tolerance also accepts a line cut after a few decimals.
  EXPECT_NEAR(getfloat(100, -100), -1.5555, 1e-3);
}
