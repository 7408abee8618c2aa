// The mouse on every screen, through the scripted keyboard: what a click
// reaches is what the keys reach (the main menu's items and lists, the
// editors' items, the help panels), and number prompts, text entries and
// yes/no questions never take one.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "app/program.h"
#include "console/console.h"
#include "console/scripted.h"
#include "missionfixtures.h"
#include "model/briefing.h"
#include "model/mission.h"
#include "runs.h"
#include "session.h"

using namespace zandrel;
using namespace zandrel::fixture;

namespace {

// The demo mission (five ship groups, three object groups) in a scratch
// directory, run from the title screen (a space goes past it).
struct ClicksTest : ::testing::Test {
  scriptedsession session;
  missiondata& current = session.mission;
  scratchdir dir;
  scriptedkeyboard& keys = session.keys;

  ClicksTest() {
    resetbriefing(current);
    std::string command = "sh '" ZANDREL_SOURCE_DIR "/demo/make-demo.sh' . 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    writefile("demo.brf.kept", readfile("demo.brf"));
  }
  ~ClicksTest() override { resetbriefing(current); }

  // The program until the script runs out; false when it ended otherwise.
  bool run() { return runprogram(session, {"zandrel", "demo"}).keysout; }
};

// The menu item highlighted, by the grid's rows and columns (items numbered
// down each column), or 0.
int highlighted() {
  int found = 0;
  for (int item = 1; item <= 12; ++item) {
    int col = 10 + 15 * ((item - 1) / 3), row = 21 + (item - 1) % 3;
    if (bgat(col, row) == color::blue) found = found ? -1 : item;
  }
  return found;
}

// The item rows of an editor that show the arrow.
std::string arrowrows() {
  std::string rows;
  for (int row = 4; row <= 20; ++row)
    if (rowtext(row).substr(0, 2) == "->") rows += std::to_string(row - 3) + " ";
  return rows;
}

bool shown(const std::string& text) {
  for (int row = 1; row <= screen::height; ++row)
    if (rowtext(row).find(text) != std::string::npos) return true;
  return false;
}

bool screenis(const screen& s) {
  for (int row = 1; row <= screen::height; ++row)
    for (int col = 1; col <= screen::width; ++col)
      if (!(s.at(col, row) == thescreen().at(col, row))) return false;
  return true;
}

}  // namespace

// Grid items: a click highlights, a click on the item a click highlighted
// (or a double click) carries it out; a key between takes that back.
TEST_F(ClicksTest, MainMenuItemsHighlightThenCarryOut) {
  const struct {
    const char* name;
    void (*script)(scriptedkeyboard&);
    int highlight;
    const char* row21;  // what row 21 starts with afterwards
  } cases[] = {
      {"one click highlights", [](scriptedkeyboard& k) { k.click(25, 21); }, 4, "  Group"},
      {"on the highlighted item from the start, highlights only",
       [](scriptedkeyboard& k) { k.click(12, 21); }, 1, "  Group"},
      {"a second click carries out", [](scriptedkeyboard& k) { k.click(25, 21).click(30, 21); }, 4,
       "  Copy ship group #:"},
      {"a double click carries out", [](scriptedkeyboard& k) { k.doubleclick(56, 21); }, 10,
       "  Delete ship group #:"},
      {"a key between: highlights again",
       [](scriptedkeyboard& k) { k.click(25, 21).extended(scan::down).click(25, 21); }, 4,
       "  Group"},
      {"another item between: highlights it",
       [](scriptedkeyboard& k) { k.click(25, 21).click(25, 22).click(25, 21); }, 4, "  Group"},
      {"the last cell of a name", [](scriptedkeyboard& k) { k.click(51, 23); }, 9, "  Group"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetconsole();
    keys.type(" ");
    c.script(keys);
    ASSERT_TRUE(run());
    if (std::string(c.row21) == "  Group") {
      EXPECT_EQ(highlighted(), c.highlight);
      EXPECT_EQ(rowtext(3).substr(0, 7), "  Group") << "not the main menu";
    } else {
      EXPECT_EQ(rowtext(21).substr(0, std::string(c.row21).size()), c.row21);
    }
  }
}

// Clicks on nothing the menu has change nothing, the note on row 24 and the
// highlight included.
TEST_F(ClicksTest, MainMenuClicksOnNothingChangeNothing) {
  const struct {
    const char* name;
    mouseevent e;
  } cases[] = {
      {"between two items", {mouseevent::press, 1, 22, 21}},
      {"after a name", {mouseevent::press, 1, 53, 23}},
      {"the title", {mouseevent::press, 1, 30, 1}},
      {"the lists' heading", {mouseevent::press, 1, 10, 3}},
      {"below the last ship group", {mouseevent::press, 1, 10, 9}},
      {"below the last object group", {mouseevent::press, 1, 50, 7}},
      {"the right button on an item", {mouseevent::press, 3, 25, 21}},
      {"the right button on a group", {mouseevent::press, 3, 10, 5}},
      {"a release on an item", {mouseevent::release, 1, 25, 21}},
      {"the wheel on a group", {mouseevent::wheelup, 0, 10, 5}},
      {"beyond the screen", {mouseevent::press, 1, 25, 26}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetconsole();
    keys.type(" u");
    ASSERT_TRUE(run());
    screen before = thescreen();
    ASSERT_EQ(rowtrimmed(24).find("Nothing to undo."), 29u);
    resetconsole();
    keys.type(" u").mouse(c.e).mouse(c.e);
    ASSERT_TRUE(run());
    EXPECT_TRUE(screenis(before));
  }
}

// A click on a listed group opens its editor at that group.
TEST_F(ClicksTest, MainMenuListedGroupsOpenTheirEditors) {
  const struct {
    int col, row;
    const char* heading;
  } cases[] = {
      {3, 4, "   Ship Group 1"},    {44, 8, "   Ship Group 5"}, {46, 4, "   Object Group 1"},
      {80, 6, "   Object Group 3"}, {10, 5, "   Ship Group 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading);
    resetconsole();
    keys.type(" ").click(c.col, c.row);
    ASSERT_TRUE(run());
    EXPECT_EQ(rowtext(2).substr(0, std::string(c.heading).size()), c.heading);
    EXPECT_EQ(arrowrows(), "1 ");
  }
  // Esc goes back to the menu, and undo names the editor's run.
  resetconsole();
  keys.type(" ").click(10, 5).line("").line("Renamed").press(key::esc).type("u");
  ASSERT_TRUE(run());
  EXPECT_EQ(rowtrimmed(24).substr(29), "Undone: Edit Ships.");
  // An object group opened by a click: the run is named as its menu item.
  resetconsole();
  keys.type(" ").click(46, 4).press(key::enter).line("1").press(key::esc).type("u");
  ASSERT_TRUE(run());
  EXPECT_EQ(rowtrimmed(24).substr(29), "Undone: Edit Objects.");
}

// Editors: a click on an item's row moves the arrow there, a double click
// there changes the item; a double click whose first click opened the editor
// only moves the arrow.
TEST_F(ClicksTest, EditorItemsTakeClicks) {
  const struct {
    const char* name;
    void (*script)(scriptedkeyboard&);
    const char* arrows;  // where the arrow is, still choosing; nullptr: an item is being changed
    const char* shows = "Select item to change";
  } cases[] = {
      {"a click moves the arrow", [](scriptedkeyboard& k) { k.line("1").click(40, 8); }, "5 "},
      {"then Enter changes that item",
       [](scriptedkeyboard& k) { k.line("1").click(1, 8).press(key::enter); }, nullptr,
       "Side 1.Default"},
      {"a double click changes it", [](scriptedkeyboard& k) { k.line("1").doubleclick(5, 8); },
       nullptr, "Side 1.Default"},
      {"two slow clicks only move it",
       [](scriptedkeyboard& k) { k.line("1").click(5, 12).click(5, 12); }, "9 "},
      {"the title's group number does nothing",
       [](scriptedkeyboard& k) { k.line("3").doubleclick(17, 2); }, "1 "},
      {"below the last item does nothing", [](scriptedkeyboard& k) { k.line("1").click(5, 20); },
       "1 "},
      {"the right button does nothing", [](scriptedkeyboard& k) { k.line("1").click(5, 8, 3); },
       "1 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetconsole();
    keys.type(" \r");  // Edit Ships
    c.script(keys);
    ASSERT_TRUE(run());
    EXPECT_TRUE(shown(c.shows));
    if (c.arrows) {
      EXPECT_EQ(arrowrows(), c.arrows);
      EXPECT_EQ(rowtrimmed(21), "  Select item to change :");
      EXPECT_EQ(curx(), 27);
    } else {
      EXPECT_FALSE(curx() == 27 && cury() == 21) << "still choosing";
    }
  }
  // The double click on Designation opened its entry: typed, it changes.
  resetconsole();
  keys.type(" \r").line("1").doubleclick(5, 4).line("Leader").press(key::esc);
  ASSERT_TRUE(run());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(current.buf[0])), "Leader");
  // The second click of a double click on a listed group lands in its
  // editor, on the row of the first item, under the arrow.
  resetconsole();
  keys.type(" ").doubleclick(10, 4);
  ASSERT_TRUE(run());
  EXPECT_EQ(rowtext(2).substr(0, 15), "   Ship Group 1");
  EXPECT_EQ(arrowrows(), "1 ");
  EXPECT_EQ(rowtrimmed(21), "  Select item to change :");
}

TEST_F(ClicksTest, ObjectAndGeneralEditorsTakeClicks) {
  keys.type(" ").extended(scan::down).press(key::enter);  // Edit Objects
  keys.line("2").click(3, 7);
  ASSERT_TRUE(run());
  EXPECT_EQ(rowtrimmed(2), "   Object Group 2");
  EXPECT_EQ(arrowrows(), "4 ");
  resetconsole();
  keys.type(" ").extended(scan::down).extended(scan::down).press(key::enter);
  keys.click(10, 6).doubleclick(10, 6);
  ASSERT_TRUE(run());
  EXPECT_TRUE(shown("Escape pods are"));
}

// Number prompts, text entries and yes/no questions: a click is no key,
// nothing shows of it, and typing goes on as if it had not come.
TEST_F(ClicksTest, PromptsEntriesAndQuestionsIgnoreClicks) {
  // The group number prompt, clicked on its own row and on the list.
  keys.type(" \r").doubleclick(22, 24).click(10, 6).wheel(10, 6, true);
  ASSERT_TRUE(run());
  EXPECT_EQ(rowtrimmed(24), " Which ship group? :");
  EXPECT_EQ(curx(), 22);
  resetconsole();
  keys.type(" \r").click(10, 6).line("3");
  ASSERT_TRUE(run());
  EXPECT_EQ(rowtext(2).substr(0, 15), "   Ship Group 3");
  // A text entry: the designation, typed around clicks.
  resetconsole();
  keys.type(" \r").line("2").press(key::enter).type("Le").doubleclick(5, 8).line("ader");
  keys.press(key::esc);
  ASSERT_TRUE(run());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(current.buf[1])), "Leader");
  // The load question: a click is no "any other key" that loads by tour.
  resetconsole();
  keys.type(" l").click(40, 3).doubleclick(10, 5).type("f");
  ASSERT_TRUE(run());
  EXPECT_TRUE(shown("Enter filename (no extensions): "));
  EXPECT_FALSE(shown("Tour: "));
  // The title screen waits for the space bar, whatever is clicked.
  resetconsole();
  keys.doubleclick(31, 11).click(25, 21);
  ASSERT_TRUE(run());
  EXPECT_TRUE(shown("Zandrel"));
  EXPECT_FALSE(shown("Edit Ships"));
  // The save question, with a change to save: clicks on it answer nothing.
  resetconsole();
  keys.type(" \r").line("1").press(key::enter).line("Renamed").press(key::esc).press(key::esc);
  keys.doubleclick(17, 25).click(1, 1).click(25, 21);
  bytes before = readfile("demo.xwi");
  ASSERT_TRUE(run()) << "a click ended the program";
  EXPECT_TRUE(shown("Save changes?"));
  EXPECT_EQ(curx(), 17) << rowtrimmed(cury());
  EXPECT_EQ(readfile("demo.xwi"), before) << "a click answered yes";
}

// A help panel closes at a press or the wheel, which does nothing else; a
// release leaves it up.
TEST_F(ClicksTest, HelpPanelsCloseAtAClick) {
  const struct {
    const char* name;
    const char* keys;  // before F1
    mouseevent e;
    bool closes;
  } cases[] = {
      {"main menu, a press on an item", "", {mouseevent::press, 1, 25, 21}, true},
      {"main menu, a release", "", {mouseevent::release, 1, 25, 21}, false},
      {"main menu, the wheel", "", {mouseevent::wheeldown, 0, 25, 21}, true},
      {"main menu, the right button", "", {mouseevent::press, 3, 10, 5}, true},
      {"ship group editor, a press on an item", "\r1\r", {mouseevent::press, 1, 5, 8}, true},
      {"save question", "\r1\r\rRenamed\r\x1b\x1b", {mouseevent::press, 1, 25, 21}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetconsole();
    keys.type(" ").type(c.keys);
    ASSERT_TRUE(run());
    screen before = thescreen();
    resetconsole();
    keys.type(" ").type(c.keys).extended(scan::f1).mouse(c.e);
    ASSERT_TRUE(run());
    EXPECT_EQ(screenis(before), c.closes);
    EXPECT_EQ(rowtext(2).find("Keys:") == std::string::npos &&
                  rowtext(3).find("Keys:") == std::string::npos &&
                  rowtext(4).find("Keys:") == std::string::npos,
              c.closes);
  }
}

namespace {

// The briefing file goes away once the main menu is up, so a save's message
// stands on row 25.
struct briefinggoes : scriptedkeyboard {
  void show(const screen& s) override {
    scriptedkeyboard::show(s);
    if (frames == 2) unlink("demo.brf");
  }
};

}  // namespace

// In a window of 80 x 24 a click lands on the screen's row shown there: with
// a message on row 25 the view starts at row 2, and window row 20 is the
// grid's first row; in the full window it is row 20, below the lists.
TEST_F(ClicksTest, TheTwentyFourRowViewShiftsClicks) {
  const struct {
    int lines;
    int col, row;
    int highlight;
    const char* heading;
  } cases[] = {
      {24, 25, 20, 4, nullptr},
      {24, 10, 4, 0, "   Ship Group 2"},  // screen row 5
      {25, 25, 20, 1, nullptr},
      {25, 10, 4, 0, "   Ship Group 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.lines) + " rows, at " + std::to_string(c.row));
    writefile("demo.brf", readfile("demo.brf.kept"));
    resetconsole();
    briefinggoes term;
    term.setwindow(80, c.lines);
    term.type(" s");
    useterminal(&term);
    EXPECT_TRUE(run());
    ASSERT_EQ(rowtrimmed(25), "   Unable to locate mission briefing.");
    ASSERT_EQ(thescreen().viewtop(24), 1);
    writefile("demo.brf", readfile("demo.brf.kept"));
    resetconsole();
    term.frames = 0;
    term.type(" s").click(c.col, c.row);
    EXPECT_TRUE(run());
    useterminal(&keys);
    if (c.heading)
      EXPECT_EQ(rowtext(2).substr(0, 15), c.heading);
    else
      EXPECT_EQ(highlighted(), c.highlight);
  }
}
