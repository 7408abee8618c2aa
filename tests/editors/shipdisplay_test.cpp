// The display of one ship group: every row with its texts and colours, the
// bearing and range panel, and the player's craft number it keeps.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/scripted.h"
#include "editors/shipdisplay.h"
#include "model/bearing.h"
#include "model/mission.h"
#include "session.h"

using namespace zandrel;
namespace sf = zandrel::shipfield;

namespace {

// Stores the low byte first, so 0xFEBE goes in as 0xBE at the offset and 0xFE after it, the same
// pair the negative location case below writes by hand. Bits above the sixteenth are dropped.
void setword(unsigned char* rec, int at, unsigned value) {
  rec[at] = value & 0xFF;
  rec[at + 1] = (value >> 8) & 0xFF;
}

// Set k = 1 is the place shown on the Location row and measured by the panel; k = 2 is the Dest
// row. The coordinates are raw words, not kilometres.
void setplace(unsigned char* rec, int k, unsigned x, unsigned y, unsigned z) {
  setword(rec, sf::at(sf::xpos, k), x);
  setword(rec, sf::at(sf::ypos, k), y);
  setword(rec, sf::at(sf::zpos, k), z);
}

// Two groups made from the template, the second one renamed.
struct ShipDisplayTest : ::testing::Test {
  scriptedsession session;
  // Refers into session, so it stays declared after it: members are initialised in the order of
  // declaration.
  missiondata& current = session.mission;
  void SetUp() override {
    current.ships[0] = 2;
    // Group numbers here count from 0, while the screen counts from 1: buf[1] is the record shown
    // as Ship Group 2.
    for (int g = 0; g < 2; ++g)
      for (int i = 0; i < sf::size; ++i) current.buf[g][i] = defaultship[i];
    // Seven letters, shorter than the template's "New Group". The loop writes zeros after them,
    // since otherwise the last two letters of the old name would remain and the row would read
    // "Red Twoup".
    const char name[] = "Red Two";
    for (int i = 0; i < sf::textsize; ++i) current.buf[1][i] = i < 7 ? name[i] : 0;
  }
};

}  // namespace

// The untouched template is the baseline for the tests below: a row they expect differs from this
// one by the bytes they change, and by what depends on the group being the first.
TEST_F(ShipDisplayTest, FirstGroupShowsEveryRowAndThePanel) {
  showgroup(current, 0);
  const char* rows[] = {
      "",
      "   Ship Group 1                        Target bearing   Range from 1st ship",
      "",
      "   Designation:   New Group             0.00 degrees     0.00  kilometers",
      "   Cargo:",
      "   Special:",
      "   Ships: 3 (#1) in Echelon left formation",
      "   Side: Imperial",
      "   Type: TIE Fighter",
      "   Waves: 0",
      "   Level: Top Ace",
      "   Location  X: 0.00 Y: 2.00 Z: 0.00",
      "   Dest:     X: 0.00 Y: 0.00 Z: 0.00",
      "   Arrival time: Initial",
      "   Arrive:       Normal",
      "   Mothership:   None, Warp-In, Warp-Out",
      "   Color: Red     Initial Speed: 100%",
      "   Command: Patrol for Enemy",
      "   Mission: None",
  };
  // Rows count from 1 and the array from 0. Trailing blanks are trimmed, so an empty string stands
  // for a blank row.
  for (int r = 1; r <= 19; ++r) EXPECT_EQ(rowtrimmed(r), rows[r - 1]) << "row " << r;
  for (int r = 20; r <= 25; ++r) EXPECT_EQ(rowtrimmed(r), "") << "row " << r;
  // The template names no player craft: showing the first group makes it craft 1.
  EXPECT_EQ(current.buf[0][sf::playership], 1);
}

// Showing a group also writes to its record. A group other than the first has its player craft
// cleared, so the 5 set here must be gone from both the row and the data.
TEST_F(ShipDisplayTest, OtherGroupsShowNoPlayerCraftAndTheirDockingTime) {
  current.buf[1][sf::playership] = 5;
  showgroup(current, 1);
  EXPECT_EQ(rowtrimmed(2).substr(0, 18), "   Ship Group 2   ");
  EXPECT_EQ(rowtrimmed(4).substr(0, 25), "   Designation:   Red Two");
  // Two blanks follow the count because the "(#n)" between them is left out.
  EXPECT_EQ(rowtrimmed(7), "   Ships: 3  in Echelon left formation");
  // The speeddock byte has two readings: an initial speed for the first group, a docking time in
  // minutes for the others. The same template value gives 100% in the test above and 9 min here.
  EXPECT_EQ(rowtrimmed(17), "   Color: Red     Docking Duration: 9 min");
  EXPECT_EQ(current.buf[1][sf::playership], 0);
  EXPECT_EQ(current.buf[0][sf::playership], 0) << "only the group shown is changed";
}

// Only a zero is replaced by craft 1. A number already there stays even when it exceeds the ships
// in the group, as 7 does with 3 ships.
TEST_F(ShipDisplayTest, FirstGroupKeepsAPlayerCraftAlreadyNamed) {
  current.buf[0][sf::playership] = 7;
  showgroup(current, 0);
  EXPECT_EQ(rowtrimmed(7), "   Ships: 3 (#7) in Echelon left formation");
  EXPECT_EQ(current.buf[0][sf::playership], 7);
}

// Side 4 has no name of its own and its row says Unknown, yet the designation still takes a
// colour, 4 + 2 = 6, brown.
TEST_F(ShipDisplayTest, HeadingIsWhiteAndTheNameTakesTheSideColour) {
  const struct {
    int side;
    color colour;  // side + 2
  } cases[] = {
      {0, color::green}, {1, color::cyan}, {2, color::red}, {3, color::magenta}, {4, color::brown}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side);
    current.buf[1][sf::side] = static_cast<unsigned char>(c.side);
    showgroup(current, 1);
    // Columns 4 to 15 hold the twelve characters of "Ship Group 2", and columns 19 to 25 the seven
    // of "Red Two". The column after each is checked too, so that the colour ends with the text.
    for (int col = 4; col <= 15; ++col) EXPECT_EQ(fgat(col, 2), color::white) << "column " << col;
    EXPECT_EQ(fgat(16, 2), color::lightgray);
    for (int col = 19; col <= 25; ++col) EXPECT_EQ(fgat(col, 4), c.colour) << "column " << col;
    // The label, the rest of the row and every name stay in the normal colour.
    EXPECT_EQ(fgat(4, 4), color::lightgray);
    EXPECT_EQ(fgat(26, 4), color::lightgray);
    // These three cells lie inside the craft type, the formation and the order names.
    EXPECT_EQ(fgat(10, 9), color::lightgray);
    EXPECT_EQ(fgat(22, 7), color::lightgray);
    EXPECT_EQ(fgat(13, 18), color::lightgray);
    EXPECT_EQ(bgat(19, 4), color::black);
  }
}

// Each case changes bytes of group 2 and reads one row back.
TEST_F(ShipDisplayTest, FieldsShowTheirCodes) {
  // Bytes not listed keep the template's values, so a case needs only the offsets that matter to
  // its row.
  struct fieldcase {
    const char* name;
    std::vector<std::pair<int, int>> bytes;  // offset, value
    int row;
    const char* shows;
  };
  // Stored ship and group numbers count from 0: mothership 2 reads Ship 3. Targets must be below
  // the group count, 2 here, while mothership and arrival numbers are not held to it. A special
  // craft shows up to and including the ship count: with 3 ships, 3 gives (4) and 4 gives blanks.
  // Arrival codes 5 and 20 show one minute more than the code; from 21 on the steps are six
  // seconds, so 255 is (255 - 20) * 6 = 1410 seconds, 23 min 30 sec. Coordinates are padded to
  // five characters, and 204.80 simply runs one wider.
  const fieldcase cases[] = {
      {"special craft below the count", {{sf::specialship, 1}}, 6, "   Special: (2)"},
      {"special craft equal to the count shows count + 1",
       {{sf::specialship, 3}},
       6,
       "   Special: (4)"},
      {"special craft 17 shows six blanks",
       {{sf::specialship, 17}, {sf::specialcargo, 'G'}},
       6,
       "   Special:       G"},
      {"special craft above the count",
       {{sf::specialship, 4}, {sf::specialcargo, 'G'}},
       6,
       "   Special:       G"},
      {"special cargo after the brackets, zero bytes as blanks",
       {{sf::specialship, 0}, {sf::specialcargo, 'A'}, {sf::specialcargo + 2, 'B'}},
       6,
       "   Special: (1)   A B"},
      {"cargo shows all 16 bytes",
       {{sf::cargo, 'X'}, {sf::cargo + 15, 'Y'}},
       5,
       "   Cargo:         X              Y"},
      {"formation", {{sf::formation, 11}}, 7, "   Ships: 3  in Spiral formation"},
      {"formation unknown", {{sf::formation, 12}}, 7, "   Ships: 3  in Unknown"},
      {"side default", {{sf::side, 0}}, 8, "   Side: Default"},
      {"side freelance", {{sf::side, 3}}, 8, "   Side: Freelance"},
      {"side unknown", {{sf::side, 4}}, 8, "   Side: Unknown"},
      // The misspelling is the program's own text, kept on purpose.
      {"no missiles", {{sf::cripple, 1}}, 9, "   Type: TIE Fighter  w/o Missles"},
      {"half missiles",
       {{sf::crafttype, 17}, {sf::cripple, 2}},
       9,
       "   Type: Advanced TIE  w/ half Missles"},
      {"no shields", {{sf::crafttype, 1}, {sf::cripple, 3}}, 9, "   Type: X-wing  w/o Shields"},
      {"other handicap shows nothing",
       {{sf::crafttype, 0}, {sf::cripple, 4}},
       9,
       "   Type: Unknown"},
      {"waves", {{sf::waves, 30}}, 10, "   Waves: 30"},
      {"novice", {{sf::level, 0}}, 11, "   Level: Novice"},
      {"officer", {{sf::level, 1}}, 11, "   Level: Officer"},
      {"veteran", {{sf::level, 2}}, 11, "   Level: Veteran"},
      {"ace", {{sf::level, 3}}, 11, "   Level: Ace"},
      {"level unknown", {{sf::level, 5}}, 11, "   Level: Unknown"},
      {"negative location",
       {{sf::at(sf::xpos, 1), 0xBE}, {sf::at(sf::xpos, 1) + 1, 0xFE}},
       12,
       "   Location  X:-2.00 Y: 2.00 Z: 0.00"},
      {"destination",
       {{sf::at(sf::zpos, 2), 0}, {sf::at(sf::zpos, 2) + 1, 62}},
       13,
       "   Dest:     X: 0.00 Y: 0.00 Z:99.20"},
      {"wide location",
       {{sf::at(sf::ypos, 1), 0}, {sf::at(sf::ypos, 1) + 1, 128}},
       12,
       "   Location  X: 0.00 Y:204.80 Z: 0.00"},
      {"arrival code 5", {{sf::arrivetime, 5}}, 14, "   Arrival time: 6 minutes"},
      {"arrival code 20", {{sf::arrivetime, 20}}, 14, "   Arrival time: 21 minutes"},
      {"arrival code 21", {{sf::arrivetime, 21}}, 14, "   Arrival time: 0 min, 6 sec"},
      {"arrival code 255", {{sf::arrivetime, 255}}, 14, "   Arrival time: 23 min, 30 sec"},
      {"after ship 41",
       {{sf::arriveafter, 40}, {sf::arrivecond, 2}},
       15,
       "   Arrive:       After ship 41 destroyed"},
      {"41 is normal", {{sf::arriveafter, 41}, {sf::arrivecond, 2}}, 15, "   Arrive:       Normal"},
      {"after ship 1 with no condition",
       {{sf::arriveafter, 0}, {sf::arriveafter + 1, 0}, {sf::arrivecond, 0}},
       15,
       "   Arrive:       After ship 1"},
      {"condition 1",
       {{sf::arriveafter, 1}, {sf::arrivecond, 1}},
       15,
       "   Arrive:       After ship 2 arrives"},
      {"condition 3",
       {{sf::arriveafter, 1}, {sf::arrivecond, 3}},
       15,
       "   Arrive:       After ship 2 engages enemy"},
      {"condition 4",
       {{sf::arriveafter, 1}, {sf::arrivecond, 4}},
       15,
       "   Arrive:       After ship 2 boarded"},
      {"condition 5",
       {{sf::arriveafter, 1}, {sf::arrivecond, 5}},
       15,
       "   Arrive:       After ship 2 identified"},
      {"condition 6",
       {{sf::arriveafter, 1}, {sf::arrivecond, 6}},
       15,
       "   Arrive:       After ship 2 disabled"},
      {"condition above 6",
       {{sf::arriveafter, 1}, {sf::arrivecond, 7}},
       15,
       "   Arrive:       After ship 2 ? 7"},
      {"mothership, hyperspace out",
       {{sf::mothership, 2}, {sf::mothership + 1, 0}, {sf::warpin, 0}},
       16,
       "   Mothership:   Ship 3, Warp-Out"},
      {"hyperspace in only", {{sf::warpout, 0}}, 16, "   Mothership:   None, Warp-In"},
      {"warp codes other than 1 show nothing",
       {{sf::warpin, 2}, {sf::warpout, 255}},
       16,
       "   Mothership:   None"},
      {"yellow",
       {{sf::color, 1}, {sf::speeddock, 0}},
       17,
       "   Color: Yellow  Docking Duration: 0 min"},
      {"blue",
       {{sf::color, 2}, {sf::speeddock, 20}},
       17,
       "   Color: Blue    Docking Duration: 20 min"},
      {"colour unknown", {{sf::color, 3}}, 17, "   Color: ???    Docking Duration: 9 min"},
      {"one target",
       {{sf::target1, 0}, {sf::target1 + 1, 0}},
       18,
       "   Command: Patrol for Enemy -> 1"},
      {"two targets",
       {{sf::order, 0}, {sf::target1, 1}, {sf::target2, 0}},
       18,
       "   Command: Inactive -> 2 -> 1"},
      {"second target only",
       {{sf::order, 31}, {sf::target2, 1}},
       18,
       "   Command: Await docking craft -> 2"},
      {"targets past the groups present",
       {{sf::target1, 2}, {sf::target2, 40}},
       18,
       "   Command: Patrol for Enemy"},
      {"order unknown", {{sf::order, 32}}, 18, "   Command: Unknown"},
      {"goal with a percent sign", {{sf::goal, 9}}, 19, "   Mission: Be Destroyed 50%"},
      {"goal unknown", {{sf::goal, 17}}, 19, "   Mission: Unknown"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Restores the whole record, so no case inherits bytes from the one before. This also undoes
    // the fixture's renaming, which matters to none of the rows read here.
    for (int i = 0; i < sf::size; ++i) current.buf[1][i] = defaultship[i];
    for (auto [at, value] : c.bytes) current.buf[1][at] = static_cast<unsigned char>(value);
    // The screen is not reset between cases, so a shorter text must also replace what a longer one
    // left on its row.
    showgroup(current, 1);
    EXPECT_EQ(rowtrimmed(c.row), c.shows);
  }
}

// Codes 1, 4 and 9 show (code + 1) * 10 percent: 4 gives 50%. Code 0 is the exception and shows
// 100%, not 10%.
TEST_F(ShipDisplayTest, FirstGroupShowsItsInitialSpeed) {
  const struct {
    int code;
    const char* shows;
  } cases[] = {{0, "100%"}, {1, "20%"}, {4, "50%"}, {9, "100%"}};
  for (const auto& c : cases) {
    current.buf[0][sf::speeddock] = static_cast<unsigned char>(c.code);
    showgroup(current, 0);
    EXPECT_EQ(rowtrimmed(17), std::string("   Color: Red     Initial Speed: ") + c.shows)
        << "code " << c.code;
  }
}

// A name that fills its field has no terminating zero, so the field's length must end it as well
// as the first zero byte.
TEST_F(ShipDisplayTest, DesignationShowsUpToSixteenBytesAndItsFirstZero) {
  const char full[] = "ABCDEFGHIJKLMNOP";
  // Stops at 16 to leave out the literal's own zero; the next byte in the record belongs to the
  // cargo.
  for (int i = 0; i < 16; ++i) current.buf[1][sf::designation + i] = full[i];
  current.buf[1][sf::cargo] = 'Z';  // the byte after a full name is not part of it
  showgroup(current, 1);
  EXPECT_EQ(rowtext(4).substr(0, 40), "   Designation:   ABCDEFGHIJKLMNOP      ");

  // The letters from E on are still in the record behind the zero and must not appear. The cargo
  // texts differ: there a zero byte shows as a blank and the bytes after it still count.
  current.buf[1][sf::designation + 3] = 0;
  showgroup(current, 1);
  EXPECT_EQ(rowtext(4).substr(0, 39), "   Designation:   ABC                  ");
  EXPECT_EQ(fgat(22, 4), color::lightgray) << "nothing past the zero is written in the side colour";
}

// Group 2 seen from group 1. Positions are coordinate words (fine, coarse).
TEST_F(ShipDisplayTest, PanelShowsBearingAndRangeFromTheFirstGroup) {
  struct placecase {
    const char* name;
    unsigned first[3];
    unsigned other[3];
    const char* shows;
  };
  // The figures fit 1.6 km for each coarse unit and 0.006 km for each fine one: 0x0142 is 1.6 + 66
  // * 0.006 = 1.996, shown as 2.00, and 0xFEBE is its negative. Hence the south-west range is
  // 1.996 * 1.414 = 2.82, not 2.83. Bearings run clockwise from north, with x to the east and y to
  // the north. Height counts in the range, but when x and y both agree the panel shows zero for
  // both figures, whatever the height.
  const placecase cases[] = {
      {"due east", {0, 0, 0}, {0x0142, 0, 0}, "90.00 degrees     2.00  kilometers"},
      {"due south", {0, 0, 0}, {0, 0xFEBE, 0}, "180.00 degrees     2.00  kilometers"},
      {"due west", {0, 0, 0}, {0xFEBE, 0, 0}, "270.00 degrees     2.00  kilometers"},
      {"south-west", {0, 0, 0}, {0xFEBE, 0xFEBE, 0}, "225.00 degrees     2.82  kilometers"},
      // dx = -1.0, dy = -1.732: 30 degrees west of south.
      {"dx -1, dy -1.732",
       {0x0100, 0x0116, 0},
       {0x0064, 0, 0},
       "210.00 degrees     2.00  kilometers"},
      {"due north shows -0.00", {0, 0, 0}, {0, 0x0100, 0}, "-0.00 degrees     1.60  kilometers"},
      {"north-east, range in three dimensions",
       {0, 0, 0},
       {0x0142, 0x0142, 0x0142},
       "45.00 degrees     3.46  kilometers"},
      {"straight above", {0, 0, 0}, {0, 0, 0x0200}, " 0.00 degrees     0.00  kilometers"},
      {"straight below, away from the origin",
       {0x0142, 0x0142, 0},
       {0x0142, 0x0142, 0xFEBE},
       " 0.00 degrees     0.00  kilometers"},
      {"same place", {0x0142, 0, 0}, {0x0142, 0, 0}, " 0.00 degrees     0.00  kilometers"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All three words of both places are written each time, so the records need no restoring
    // between cases.
    setplace(current.buf[0], 1, c.first[0], c.first[1], c.first[2]);
    setplace(current.buf[1], 1, c.other[0], c.other[1], c.other[2]);
    showgroup(current, 1);
    EXPECT_EQ(rowtrimmed(2).substr(39), "Target bearing   Range from 1st ship");
    // The panel shares row 4 with the designation and starts at column 40, offset 39. The text is
    // compared, so "-0.00" and " 0.00" count as different.
    EXPECT_EQ(rowtrimmed(4).substr(39), c.shows);
  }
}

// The group is moved off the origin first, so zeros here show that it is measured from its own
// place and not from 0, 0, 0.
TEST_F(ShipDisplayTest, FirstGroupIsItsOwnReference) {
  setplace(current.buf[0], 1, 0x0142, 0xFEBE, 0x0200);
  showgroup(current, 0);
  EXPECT_EQ(rowtrimmed(4).substr(39), " 0.00 degrees     0.00  kilometers");
  fix f = fixof(current, 0);
  // An exact comparison, as nothing may be left over from rounding. It would accept a negative
  // zero, which the text check above would not.
  EXPECT_EQ(f.bearing, 0.0f);
  EXPECT_EQ(f.range, 0.0f);
}
