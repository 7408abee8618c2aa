// The key tables and their help panel, apart from any screen.

#include "screens/keyhelp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/scripted.h"
#include "session.h"

using namespace zandrel;

namespace {

enum { none, first, second };
constexpr keybinding twice[] = {
    {on('a', extkey(scan::up)), "a  Up", "first", first},
    {on('a', 'b'), "a  b", "second", second},
    {on(), "any other key", "nothing", none},
};
constexpr keytable twicekeys{"test", twice};

// The scripted keyboard that keeps every frame it is shown.
struct frames : scriptedkeyboard {
  std::vector<screen> seen;
  void show(const screen& sc) override { seen.push_back(sc); }
};

TEST(KeyTable, FirstBindingOfAKeyActsAndOtherKeysGetTheDefault) {
  const struct {
    int code, action;
  } cases[] = {
      {'a', first},           {extkey(scan::up), first},
      {scan::up, second + 1},                       // the scan code alone is another key
      {'b', second},          {nokey, second + 1},  // a line of help alone answers to no key
  };
  for (const auto& c : cases)
    EXPECT_EQ(actionof(twicekeys, c.code, second + 1), c.action) << c.code;
}

TEST(KeyTable, ReadGivesExtendedKeysAsOneCodeAndTakesF1Itself) {
  scriptedsession s;
  s.keys.extended(scan::left).type(";").extended(scan::f1).press('q').press('z');
  EXPECT_EQ(readhelpkey(twicekeys), extkey(scan::left));
  EXPECT_EQ(readhelpkey(twicekeys), ';');
  EXPECT_EQ(readhelpkey(twicekeys), 'z') << "F1 and the key that closed its help are not given";
  EXPECT_EQ(s.keys.left(), 0u);
}

// More keys than rows: the panel keeps to rows 2 to 23 and still restores.
TEST(KeyHelpPanel, LongTableStaysInsideRowsTwoToTwentyThree) {
  scriptedsession s;
  std::vector<keybinding> many(40, keybinding{on('k'), "k", "a key of many", 1});
  keytable t{"many", many};
  frames keys;
  useterminal(&keys);
  moveto(80, 25);
  keys.press('x');
  showkeyhelp(t);
  useterminal(nullptr);
  ASSERT_EQ(keys.seen.size(), 1u);
  const screen& panel = keys.seen[0];
  for (int col = 1; col <= screen::width; ++col) {
    EXPECT_EQ(panel.at(col, 1).ch, ' ') << col;
    EXPECT_EQ(panel.at(col, 24).ch, ' ') << col;
    EXPECT_EQ(panel.at(col, 25).ch, ' ') << col;
  }
  bool framed = false;
  for (int col = 1; col <= screen::width; ++col) framed = framed || panel.at(col, 23).ch == 192;
  EXPECT_TRUE(framed) << "the bottom of the frame on row 23";
  EXPECT_EQ(panel.x, 80);
  EXPECT_EQ(panel.y, 25);
  for (int row = 1; row <= screen::height; ++row) EXPECT_EQ(rowtrimmed(row), "") << row;
}

// Each part of the panel in its own colours, over a screen in others: a part
// that took the colours left by the part before it, or the screen's, shows.
TEST(KeyHelpPanel, EachPartInItsColours) {
  scriptedsession s;
  frames keys;
  useterminal(&keys);
  textcolor(color::lightred);
  textbackground(color::green);
  clearscreen();
  keys.press('x');
  showkeyhelp(twicekeys);
  useterminal(nullptr);
  ASSERT_EQ(keys.seen.size(), 1u);
  const screen& panel = keys.seen[0];

  // The first cell of text on the panel, as (column, row).
  auto find = [&](const std::string& text) {
    for (int r = 1; r <= screen::height; ++r) {
      std::string row;
      for (int c = 1; c <= screen::width; ++c) row += static_cast<char>(panel.at(c, r).ch);
      if (size_t at = row.find(text); at != std::string::npos)
        return std::pair{static_cast<int>(at) + 1, r};
    }
    ADD_FAILURE() << "no \"" << text << "\" on the panel";
    return std::pair{1, 1};
  };
  const struct {
    const char* part;
    std::string text;
    color fg, bg;
  } cases[] = {
      {"the frame's corner", std::string(1, static_cast<char>(218)), color::white, color::blue},
      {"the title", " Keys: test ", color::yellow, color::blue},
      {"a key", "a  Up", color::white, color::blue},
      {"what it does", "first", color::lightgray, color::blue},
      {"the help's own key", "F1", color::white, color::blue},
      {"what F1 does", "this help", color::lightgray, color::blue},
      {"the closing words", " any key closes ", color::white, color::blue},
  };
  for (const auto& c : cases) {
    auto [col, row] = find(c.text);
    for (int i = 0; i < static_cast<int>(c.text.size()); ++i) {
      unsigned char attr = panel.at(col + i, row).attr;
      EXPECT_EQ(static_cast<color>(attr & 0x0F), c.fg) << c.part << ", column " << col + i;
      EXPECT_EQ(static_cast<color>(attr >> 4), c.bg) << c.part << ", column " << col + i;
    }
  }
  auto [col, row] = find("a  Up");
  EXPECT_EQ(static_cast<color>(panel.at(col - 1, row).attr >> 4), color::blue) << "the inside";
  EXPECT_EQ(static_cast<color>(panel.at(col + 5, row).attr >> 4), color::blue) << "the inside";
  EXPECT_EQ(panel.at(col + 5, row).ch, ' ');
}

}  // namespace
