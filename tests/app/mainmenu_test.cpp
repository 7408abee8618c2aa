// The main menu: its grid, the highlight, the hot keys and the player's craft.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mainmenu.h"
#include "console/console.h"
#include "console/leave.h"
#include "console/scripted.h"
#include "faultinjection.h"
#include "missionfixtures.h"
#include "model/history.h"
#include "model/mission.h"
#include "runs.h"
#include "session.h"

using namespace zandrel;
using namespace zandrel::fixture;

namespace {

struct MainMenuTest : ::testing::Test {
  scriptedsession session;
  missiondata& current = session.mission;

  // Runs the menu until the script ends; true when it returned by Esc.
  bool run() { return returns(session, mainmenu); }

  // The grid position (a, b) of the highlighted item, or (0, 0).
  std::pair<int, int> highlight() {
    std::pair<int, int> found{0, 0};
    for (int a = 1; a <= 4; ++a)
      for (int b = 1; b <= 3; ++b)
        if (bgat(10 + 15 * (a - 1), 20 + b) == color::blue) {
          EXPECT_EQ(found, std::make_pair(0, 0)) << "two items highlighted";
          found = {a, b};
        }
    return found;
  }
};

}  // namespace

TEST_F(MainMenuTest, GridShowsTheTwelveItemsDownEachColumn) {
  EXPECT_FALSE(run());
  const char* texts[4][3] = {{"Edit Ships", "Edit Objects", "Edit General"},
                             {"Copy Ship", "Copy Object", "Save Mission"},
                             {"Add Ship", "Add Object", "Load Mission"},
                             {"Delete Ship", "Delete Object", "Exit Zandrel"}};
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 3; ++b) {
      std::string t = texts[a][b];
      EXPECT_EQ(rowtext(21 + b).substr(9 + 15 * a, t.size()), t);
    }
  EXPECT_EQ(highlight(), std::make_pair(1, 1));
  // The highlight is a blue background under the normal text colour.
  EXPECT_EQ(fgat(10, 21), color::lightgray);
  EXPECT_EQ(bgat(19, 21), color::blue);
  EXPECT_EQ(bgat(20, 21), color::black);
  EXPECT_EQ(curx(), 79);
  EXPECT_EQ(cury(), 24);
}

TEST_F(MainMenuTest, MenuitemOutsideTheGridIsUnknown) {
  moveto(1, 1);
  menuitem(13);
  EXPECT_EQ(rowtext(1).substr(0, 7), "Unknown");
}

struct movecase {
  const char* name;
  std::string keys;
  std::pair<int, int> at;
};

TEST_F(MainMenuTest, HighlightMovesAndStopsAtTheEdges) {
  auto arrow = [](int code) { return std::string{char{key::extended}, static_cast<char>(code)}; };
  const std::string up = arrow(scan::up), down = arrow(scan::down);
  const std::string left = arrow(scan::left), right = arrow(scan::right);
  const movecase cases[] = {
      {"nothing moves past the top-left", "-" + up + "," + left + "HK", {1, 1}},
      {"down three times stops at the bottom", down + down + down, {1, 3}},
      {"plus and P move down", "+P", {1, 3}},
      {"right four times stops at the last column", right + ".." + "M", {4, 1}},
      {"back again", "...+++" + up + left + "-", {3, 1}},
      // l loads: by tour, tour 0, which has no mission, so nothing changes.
      {"l keeps the highlight", ".+lt\r\r", {2, 2}},
      {"unknown keys change nothing", ".qz\t", {2, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetconsole();
    session.keys.type(c.keys);
    EXPECT_FALSE(run());
    EXPECT_EQ(highlight(), c.at);
  }
}

TEST_F(MainMenuTest, EscReturnsToTheCaller) {
  session.keys.type("..+").press(key::esc);
  EXPECT_TRUE(run());
}

TEST_F(MainMenuTest, ExitItemEndsAtOnceWithStatusZero) {
  for (int enter : {key::enter, key::space}) {
    SCOPED_TRACE(enter);
    session.keys.type("...++").press(enter).type("must not be read");
    try {
      mainmenu(session);
      FAIL() << "the menu returned";
    } catch (const leaving& l) {
      EXPECT_FALSE(l.keysout);
      EXPECT_EQ(l.status, 0);
    }
    EXPECT_EQ(session.keys.left(), 16u);
    while (session.keys.left()) readkey();
  }
}

TEST_F(MainMenuTest, DeathStarToggles) {
  session.keys.type("D");
  run();
  EXPECT_EQ(current.header[8], 1);
  EXPECT_EQ(rowtext(24).substr(29, 21), "Death Star Activated!");
  session.keys.type("DD");
  run();
  EXPECT_EQ(current.header[8], 1);
  current.header[8] = 0;
  session.keys.type("DD");
  run();
  EXPECT_EQ(current.header[8], 0);
  // The second text covers the longer first one to its last character.
  EXPECT_EQ(rowtext(24).substr(29, 22), "Death Star Removed    ");
  current.header[8] = 2;
  session.keys.type("D");
  run();
  EXPECT_EQ(current.header[8], 0);
  EXPECT_EQ(rowtext(24).substr(29, 21), "Death Star Removed   ");
}

TEST_F(MainMenuTest, DeathStarTextKeepsTheScreenColours) {
  session.keys.type("D");
  run();
  EXPECT_EQ(fgat(30, 24), color::lightgray);
  EXPECT_EQ(bgat(30, 24), color::black);
}

TEST_F(MainMenuTest, ExtendedKeysActThroughTheirScanCodes) {
  session.keys.extended(scan::f10);  // F10's scan code is a "D"
  run();
  EXPECT_EQ(current.header[8], 1);
  session.keys.extended(scan::f10).extended(scan::f10);
  run();
  EXPECT_EQ(current.header[8], 1);
}

TEST_F(MainMenuTest, EveryRebuildKeepsThePlayersCraftInTheFirstGroup) {
  current.ships[0] = 3;
  current.buf[0][130] = 0;
  current.buf[2][130] = 2;
  current.buf[4][130] = 5;  // beyond the count: not a group of this mission
  run();
  EXPECT_EQ(current.buf[0][130], 1);
  EXPECT_EQ(current.buf[2][130], 0);
  EXPECT_EQ(current.buf[4][130], 5);
  current.buf[0][130] = 4;
  current.ships[0] = 0;
  run();
  EXPECT_EQ(current.buf[0][130], 4);  // a number already there stays
}

TEST_F(MainMenuTest, RebuildAfterALoadKeepsThePlayersCraftInTheFirstGroup) {
  scratchdir dir;
  bytes m = missionbytes(3, 1);
  m[shipat(0) + 130] = 0;
  m[shipat(2) + 130] = 2;
  writefile("m.xwi", m);
  writefile("m.brf", briefingbytes(3, 400, titlerecord("M"), 1002));
  session.keys.type("lf").line("m");
  EXPECT_FALSE(run());
  ASSERT_EQ(current.ships[0], 3);
  EXPECT_EQ(current.buf[0][130], 1);
  EXPECT_EQ(current.buf[1][130], 0);
  EXPECT_EQ(current.buf[2][130], 0);
}

// After a load of a mission whose briefing is missing, nothing of the
// briefing held before is shown or taken: the menu's title is empty, the
// general editor lists no texts, and its title, instructions and pages say
// that there is no briefing, until a key, instead of taking an edit that no
// save could keep.
TEST_F(MainMenuTest, AMissionWithoutItsBriefingShowsNoTextsOfTheOneBefore) {
  scratchdir dir;
  bytes block = titlerecord("Earlier");
  while (block.size() < 40) block.push_back(fill(static_cast<long>(block.size())));
  append(block, textstring("Fly to the nav buoy"));
  append(block, textstring(std::string(150, 'P')));
  writefile("prev.xwi", missionbytes(2, 1));
  writefile("prev.brf", briefingbytes(2, 400, block, 1002));
  writefile("nobrief.xwi", missionbytes(3, 1, 1, 5));
  session.keys.type("lf").line("prev");
  EXPECT_FALSE(run());
  ASSERT_TRUE(current.briefloaded);
  ASSERT_EQ(rowtrimmed(2), std::string(33, ' ') + "(Earlier)");
  ASSERT_EQ(current.inst, 1);
  ASSERT_EQ(current.page, 1);

  session.keys.type("lf").line("nobrief").type("x");  // on without the briefing
  EXPECT_FALSE(run());
  ASSERT_STREQ(current.currentfile, "nobrief.xwi");
  EXPECT_EQ(rowtrimmed(2), std::string(37, ' ') + "()") << "the title of a mission without one";
  const std::vector<int> general = {key::extended, scan::down, key::extended, scan::down,
                                    key::enter};
  for (int k : general) session.keys.press(k);
  EXPECT_FALSE(run());
  EXPECT_EQ(rowtrimmed(4), "-> Mission Title       :");
  EXPECT_EQ(rowtrimmed(7), "   Flight Instructions : (0)");
  EXPECT_EQ(rowtrimmed(8), "   Mission Background  : (0 pages)");

  const missiondata before = current;
  for (int item : {1, 4, 5}) {
    SCOPED_TRACE(item);
    for (int k : general) session.keys.press(k);
    for (int i = 1; i < item; ++i) session.keys.extended(scan::down);
    session.keys.press(key::enter);
    EXPECT_FALSE(run());
    EXPECT_EQ(rowtrimmed(22),
              " This mission has no briefing: no title, instructions or pages to edit.");
    for (int k : general) session.keys.press(k);
    for (int i = 1; i < item; ++i) session.keys.extended(scan::down);
    session.keys.press(key::enter).type("1").line("Lost");
    EXPECT_FALSE(run());
    EXPECT_EQ(rowtrimmed(2), "   General Mission & Briefing Editor") << "back at the items";
    EXPECT_TRUE(samemission(current, before)) << "an edit was taken";
  }
}

// The Add Ship item tells on row 24, from its start, that the new group has
// no craft entry in the briefing, until the next key; with an entry left it
// says nothing.
TEST_F(MainMenuTest, AddShipSaysOnRow24WhenTheBriefingHasNoEntryForTheNewGroup) {
  for (int entries : {5, 4}) {
    SCOPED_TRACE(entries);
    session.fresh();
    current.ships[0] = 4;
    current.bships[0] = static_cast<unsigned char>(entries);
    current.briefloaded = true;
    steppedkeys keys;
    useterminal(&keys);
    std::string added, after;
    // Add Ship: third column, first row.
    for (int k : {key::extended, scan::right, key::extended, scan::right, key::enter}) keys.key(k);
    keys.then([&] { added = rowtrimmed(24); });
    keys.key(key::extended);
    keys.key(scan::down);
    keys.then([&] { after = rowtrimmed(24); });
    EXPECT_FALSE(run());
    useterminal(&session.keys);
    EXPECT_EQ(current.ships[0], 5);
    EXPECT_EQ(added, entries == 4
                         ? "The briefing has 4 craft slots for 5 ship groups: the new one has none."
                         : "");
    EXPECT_EQ(after, "") << "the note outlived a key";
  }
}
