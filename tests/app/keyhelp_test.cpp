// F1 on every screen that reads single keys: the panel lists that screen's
// keys, any key closes it without reaching the screen, and the screen comes
// back exactly as it was.

#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

#include "app/mainmenu.h"
#include "app/program.h"
#include "console/console.h"
#include "console/scripted.h"
#include "editors/itemchoice.h"
#include "editors/showmap.h"
#include "model/mission.h"
#include "runs.h"
#include "screens/keyhelp.h"
#include "screens/loaddialog.h"
#include "screens/savedialog.h"
#include "session.h"

using namespace zandrel;

namespace {

// The scripted keyboard that keeps the screen as it stood at each key read.
struct reads : scriptedkeyboard {
  std::vector<screen> at;
  int key() override {
    at.push_back(thescreen());
    return scriptedkeyboard::key();
  }
};

std::string row(const screen& s, int r) {
  std::string t;
  for (int c = 1; c <= screen::width; ++c) t += static_cast<char>(s.at(c, r).ch);
  return t;
}

bool holds(const screen& s, const std::string& text) {
  for (int r = 1; r <= screen::height; ++r)
    if (row(s, r).find(text) != std::string::npos) return true;
  return false;
}

::testing::AssertionResult same(const screen& a, const screen& b) {
  for (int r = 1; r <= screen::height; ++r)
    for (int c = 1; c <= screen::width; ++c)
      if (!(a.at(c, r) == b.at(c, r)))
        return ::testing::AssertionFailure() << "cell (" << c << ", " << r << ") differs";
  if (a.x != b.x || a.y != b.y)
    return ::testing::AssertionFailure() << "the cursor moved from (" << a.x << ", " << a.y
                                         << ") to (" << b.x << ", " << b.y << ")";
  if (a.attr != b.attr) return ::testing::AssertionFailure() << "the colours changed";
  return ::testing::AssertionSuccess();
}

// Cells of every glyph and colour, the cursor and colours set apart, so a
// cell, a colour or a cursor the panel fails to put back shows.
void busy() {
  screen& s = thescreen();
  for (int r = 1; r <= screen::height; ++r)
    for (int c = 1; c <= screen::width; ++c)
      s.at(c, r) = {static_cast<unsigned char>(r * 80 + c), static_cast<unsigned char>(r * 7 + c)};
  s.moveto(33, 12);
  s.attr = 0x4E;
}

void title(sessiondata& s) {
  char name[] = "zandrel";
  char* argv[] = {name, nullptr};
  zandrel::zandrel(s, 1, argv);
}
void groupitems() {
  busy();
  itemchoice c;
  c.items = 16;
  c.groups = 3;
  chooseitem(c);
}
void textitems() {
  busy();
  itemchoice c;
  c.items = 6;
  chooseitem(c);
}
void asksave(sessiondata& s) {
  busy();
  savefile(s.mission, 1);
}
void briefing(sessiondata& s) {
  busy();
  loadbriefing(s.mission);
}

struct screencase {
  const char* name;
  std::function<void(sessiondata&)> routine;
  const keytable* keys;
  int acting;               // a key the screen acts on: it closes the panel instead
  bool semicolonisnothing;  // ';' typed alone does nothing here
};

class ScreenHelp : public ::testing::TestWithParam<screencase> {
 protected:
  scriptedsession session;
  missiondata& current = session.mission;
  reads keys;
  ScreenHelp() { useterminal(&keys); }
  ~ScreenHelp() override { useterminal(nullptr); }
};

TEST_P(ScreenHelp, F1ShowsTheKeysAndAnyKeyRestoresTheScreen) {
  const screencase& c = GetParam();
  keys.extended(scan::f1).press(c.acting);
  EXPECT_FALSE(returns(session, c.routine)) << "the key that closed the help reached the screen";
  ASSERT_EQ(keys.at.size(), 4u) << "F1's two codes, the closing key, the screen's next read";
  const screen& before = keys.at[0];
  const screen& panel = keys.at[2];
  const screen& after = keys.at[3];
  EXPECT_TRUE(same(before, after));

  EXPECT_TRUE(holds(panel, std::string(" Keys: ") + c.keys->title + " "));
  for (const keybinding& b : c.keys->bindings) {
    EXPECT_TRUE(holds(panel, b.does)) << b.does;
    EXPECT_TRUE(holds(panel, b.keys)) << b.keys;
  }
  EXPECT_TRUE(holds(panel, "F1"));
  EXPECT_TRUE(holds(panel, "any key closes"));
  // Framed, on blue, in rows 2 to 23, seen whole in a window of 24 rows.
  int top = 0;
  size_t at = std::string::npos;
  for (int r = 1; r <= screen::height && at == std::string::npos; ++r)
    if ((at = row(panel, r).find(" Keys: ")) != std::string::npos) top = r;
  ASSERT_NE(at, std::string::npos);
  int left = static_cast<int>(at) - 1;  // the title stands two columns into the frame
  ASSERT_GE(left, 1);
  EXPECT_EQ(panel.at(left, top).ch, 218);
  int bottom = top + 1;
  while (bottom <= screen::height && panel.at(left, bottom).ch != 192) ++bottom;
  EXPECT_GE(top, 2);
  EXPECT_LE(bottom, 23);
  for (int r = top + 1; r < bottom; ++r) {
    EXPECT_EQ(panel.at(left, r).ch, 179) << "row " << r;
    EXPECT_EQ(panel.at(left + 1, r).attr >> 4, static_cast<int>(color::blue)) << "row " << r;
  }
  EXPECT_EQ(panel.x, before.x) << "the cursor stays, so the view does not slide";
  EXPECT_EQ(panel.y, before.y);
}

const screencase screens[] = {
    {"TitleScreen", title, &titlekeys, ' ', true},
    {"MainMenu", mainmenu, &menukeys, key::esc, true},
    {"GroupEditorItems", [](sessiondata&) { groupitems(); }, &itemkeys, '.', true},
    {"GeneralEditorItems", [](sessiondata&) { textitems(); }, &grouplessitemkeys, ' ', true},
    {"Map", showmap, &mapkeys, key::esc, true},
    {"LoadQuestion", loadfile, &loadkeys, 'f', false},
    {"SaveQuestion", asksave, &savekeys, 'y', true},
    {"MissingBriefing", briefing, &briefingkeys, 'e', false},
};

std::string nameof(const ::testing::TestParamInfo<screencase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Screens, ScreenHelp, ::testing::ValuesIn(screens), nameof);

// F1 is the pair 0, 59; the 59 alone is ';', which does nothing where it did
// nothing before (on the load question and the missing briefing's message it
// is "any other key").
class SemicolonAlone : public ScreenHelp {};

TEST_P(SemicolonAlone, ShowsNoHelpAndChangesNothing) {
  keys.type(";");
  EXPECT_FALSE(returns(session, GetParam().routine));
  ASSERT_EQ(keys.at.size(), 2u);
  EXPECT_TRUE(same(keys.at[0], keys.at[1]));
}

std::vector<screencase> semicolonisnothing() {
  std::vector<screencase> found;
  for (const screencase& c : screens)
    if (c.semicolonisnothing) found.push_back(c);
  return found;
}

INSTANTIATE_TEST_SUITE_P(Screens, SemicolonAlone, ::testing::ValuesIn(semicolonisnothing()),
                         nameof);

struct HelpKeys : ::testing::Test {
  scriptedsession session;
  missiondata& current = session.mission;
  bool menu() { return returns(session, mainmenu); }
};

// An extended key closes the help with both its codes: F10's scan code is
// the menu's D and must not toggle the Death Star.
TEST_F(HelpKeys, ExtendedKeyClosesTheHelpWhole) {
  session.keys.extended(scan::f1).extended(scan::f10);
  EXPECT_FALSE(menu());
  EXPECT_EQ(current.header[missionfile::deathstarbyte], 0);
  EXPECT_EQ(rowtrimmed(24), "");
}

// The menu still acts on its keys after the help, and on the scan codes of
// the extended keys as before.
TEST_F(HelpKeys, MenuActsOnItsKeysAfterTheHelp) {
  session.keys.extended(scan::f1).press('x').extended(scan::f10).type(".+");
  EXPECT_FALSE(menu());
  EXPECT_EQ(current.header[missionfile::deathstarbyte], 1);
  EXPECT_EQ(bgat(25, 22), color::blue) << "the highlight on Copy Object";
}

TEST_F(HelpKeys, GroupChoiceTakesKeysAfterTheHelp) {
  itemchoice c;
  c.items = 5;
  c.groups = 3;
  session.keys.extended(scan::f1)
      .press(key::esc)
      .extended(scan::down)
      .press('H')
      .extended(scan::right);
  EXPECT_EQ(chooseitem(c), 0);
  EXPECT_EQ(c.group, 1);
  EXPECT_EQ(c.item, 1) << "down, then H as up";
  EXPECT_FALSE(c.esc) << "the Esc closed the help";
}

// Without groups the panel names no group keys, and they do nothing.
TEST_F(HelpKeys, ScreenWithoutGroupsListsNoGroupKeys) {
  for (const keybinding& b : grouplessitemkeys.bindings) EXPECT_STRNE(b.keys, "Left  ,");
  itemchoice c;
  c.items = 6;
  session.keys.extended(scan::left).type(",").extended(scan::down).press(key::enter);
  EXPECT_EQ(chooseitem(c), 2);
}

TEST_F(HelpKeys, SaveQuestionStillWaitsForYOrNAfterTheHelp) {
  current.ships[0] = 1;
  session.keys.extended(scan::f1).press('n').extended(104 + 6).press('n');
  EXPECT_EQ(savefile(current, 1), saved::declined);
  EXPECT_EQ(session.keys.left(), 0u);
}

TEST_F(HelpKeys, LoadQuestionTakesAnyOtherKeyAsTheTourAfterTheHelp) {
  session.keys.extended(scan::f1).press('f').press(';');
  EXPECT_FALSE(returns(session, loadfile));
  EXPECT_EQ(rowtrimmed(8), "         Tour:");
}

}  // namespace
