// The key tables and their help panel, apart from any screen.

#include "screens/keyhelp.h"

#include <gtest/gtest.h>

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
  struct frames : scriptedkeyboard {
    std::vector<screen> seen;
    void show(const screen& sc) override { seen.push_back(sc); }
  } keys;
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

}  // namespace
