// The ship list and the object list as they appear on the virtual screen:
// titles, headings, rows, the colours of names and types, and how many
// groups fit.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/mainmenu.h"
#include "console/console.h"
#include "console/leave.h"
#include "console/scripted.h"
#include "model/briefing.h"
#include "model/mission.h"
#include "screens/grouplists.h"
#include "session.h"

using namespace zandrel;

namespace {

// The briefing is reset before and after each test, because settitle writes only the bytes of its
// text and relies on the ones behind it being zero.
struct GroupListsTest : ::testing::Test {
  scriptedsession session;
  missiondata& current = session.mission;
  void SetUp() override { resetbriefing(current); }
  void TearDown() override { resetbriefing(current); }

  // Ship group slot i (from 0) with a designation of up to 16 bytes.
  void setship(int i, const char* name, int side, int count, int type) {
    // Clearing the slot first leaves zeros behind a short name. A name of 16 bytes fills the field
    // with no zero at the end. The group count is not touched, so a test must also set ships[0]
    // for the row to be listed.
    std::memset(current.buf[i], 0, shipfield::size);
    std::memcpy(current.buf[i], name, std::min<size_t>(std::strlen(name), 16));
    current.buf[i][shipfield::side] = static_cast<unsigned char>(side);
    current.buf[i][shipfield::shipcount] = static_cast<unsigned char>(count);
    current.buf[i][shipfield::crafttype] = static_cast<unsigned char>(type);
  }

  // Fills the slot only. As with ships, the row appears once objects[0] covers it.
  void setobject(int i, int type, int quantity) {
    std::memset(current.obj[i], 0, objfield::size);
    current.obj[i][objfield::objtype] = static_cast<unsigned char>(type);
    current.obj[i][objfield::quantity] = static_cast<unsigned char>(quantity);
  }

  // The length counts the leading '>' as well as the text, so len 2 leaves one cell for the title.
  // It may exceed the text given, and the cells left over then come from the zero bytes behind it.
  void settitle(int len, const char* text) {
    current.brief[0] = static_cast<unsigned char>(len);
    current.brief[1] = 0;
    current.brief[2] = '>';
    std::memcpy(current.brief + 3, text, std::strlen(text));
  }
};

// Columns and rows count from 1.
std::string cells(int col, int row, int n) { return rowtext(row).substr(col - 1, n); }

// Both end columns are included.
void expectcolour(int from, int to, int row, color fg) {
  for (int col = from; col <= to; ++col)
    EXPECT_EQ(fgat(col, row), fg) << "column " << col << " row " << row;
}

}  // namespace

TEST_F(GroupListsTest, EmptyMissionShowsTitlesAndHeadingsOnly) {
  shiplist(current);
  // Checked before objectlist moves the cursor: the ship heading is 28 characters wide, so
  // shiplist ends at column 29 of row 3.
  EXPECT_EQ(curx(), 29);
  EXPECT_EQ(cury(), 3);
  objectlist(current);
  EXPECT_EQ(rowtrimmed(1), "                           Zandrel");
  expectcolour(28, 34, 1, color::lightblue);
  EXPECT_EQ(rowtrimmed(2), std::string(37, ' ') + "()");
  EXPECT_EQ(rowtext(3).substr(0, 28), "  Group  Name      #    Type");
  EXPECT_EQ(cells(46, 3, 13), "Object   Type");
  EXPECT_EQ(rowtrimmed(3).size(), 58u);
  for (int row = 4; row <= 25; ++row) EXPECT_EQ(rowtrimmed(row), "") << "row " << row;
  expectcolour(1, 80, 3, color::lightgray);
}

// A title length and text, with the columns where the two parentheses must stand. The slot between
// them is len - 1 cells wide, or empty for lengths 0 and 1.
struct titlecase {
  int len;
  const char* text;
  int open, close;
};

// The title slot is shown whole: the bytes behind the text are zero and show
// as blanks, still in white.
TEST_F(GroupListsTest, MissionTitleIsCentredInParentheses) {
  // The opening column works out as 38 - len / 2, rounded down: 31 and 30 both give 38 - 15 = 23,
  // and 2 gives 37. The closing one follows the slot, so for 31 it is 23 + 30 + 1 = 54.
  const titlecase cases[] = {
      {31, "Attack on the convoy", 23, 54},
      {30, "Rescue", 23, 53},
      {2, "X", 37, 39},
      {1, "", 38, 39},
      {0, "", 38, 39},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.len);
    // Without this, a short title would be followed by what is left of the longer one before it.
    // The screen is not reset, so the row length check below also shows that shiplist wipes the
    // earlier title.
    resetbriefing(current);
    settitle(c.len, c.text);
    shiplist(current);
    EXPECT_EQ(cells(c.open, 2, 1), "(");
    EXPECT_EQ(cells(c.close, 2, 1), ")");
    std::string slot(c.text);
    // Pads the expected text to the slot width. The 20 characters of the first title become 30.
    slot.resize(c.close - c.open - 1, ' ');
    EXPECT_EQ(cells(c.open + 1, 2, c.close - c.open - 1), slot);
    EXPECT_EQ(rowtrimmed(2).size(), static_cast<size_t>(c.close));
    expectcolour(c.open + 1, c.close - 1, 2, color::white);
    // The parentheses go by standard output and keep the cleared colours.
    EXPECT_EQ(fgat(c.open, 2), color::lightgray);
    EXPECT_EQ(fgat(c.close, 2), color::lightgray);
  }
}

TEST_F(GroupListsTest, TitleBytesAreShownAsGlyphsNotActedOn) {
  settitle(6, "a\nb\tc");
  shiplist(current);
  // The cells are read directly to see the stored codes. If the newline were acted on, the rest of
  // the title and the headings below would move.
  EXPECT_EQ(thescreen().at(36, 2).ch, 'a');
  EXPECT_EQ(thescreen().at(37, 2).ch, '\n');
  EXPECT_EQ(thescreen().at(39, 2).ch, '\t');
  EXPECT_EQ(cells(41, 2, 1), ")");
  EXPECT_EQ(rowtext(3).substr(0, 7), "  Group");
}

// The name is cut at nine bytes and the count starts at column 20 without padding, so a two-digit
// count pushes the type name from column 23 to 24. Types 0 and 99 have no name, but their rows are
// still listed.
TEST_F(GroupListsTest, ShipRowShowsNineDesignationBytesCountAndType) {
  current.ships[0] = 4;
  setship(0, "ABCDEFGHIJKLMNOP", 2, 3, 4);  // 16 bytes, no zero
  setship(1, "Red", 1, 12, 17);
  setship(2, "Gold", 4, 1, 0);
  setship(3, "", 0, 16, 99);
  shiplist(current);
  EXPECT_EQ(rowtrimmed(4), "  1.    ABCDEFGHI  3  TIE Fighter");
  EXPECT_EQ(rowtrimmed(5), "  2.    Red        12  Advanced TIE");
  EXPECT_EQ(rowtrimmed(6), "  3.    Gold       1  Unknown");
  EXPECT_EQ(rowtrimmed(7), "  4.               16  Unknown");
  // The whole nine cells take the side colour, the blanks behind a short name too.
  expectcolour(9, 17, 4, color::red);
  expectcolour(9, 17, 5, color::cyan);
  expectcolour(9, 17, 6, color::brown);
  expectcolour(9, 17, 7, color::green);
  expectcolour(1, 8, 4, color::lightgray);
  expectcolour(18, 33, 4, color::lightgray);
  EXPECT_EQ(curx(), 31);  // just behind the last type name
  EXPECT_EQ(cury(), 7);
}

TEST_F(GroupListsTest, DesignationBytesBeyondTheFirstZeroAreShownToo) {
  current.ships[0] = 1;
  setship(0, "", 3, 2, 1);
  // Copied by hand because setship measures the name with strlen and would stop at the embedded
  // zero. The nine cells show "Ab", the zero and "cdefgh", and the last three bytes are cut off.
  std::memcpy(current.buf[0], "Ab\0cdefghXYZ", 12);
  shiplist(current);
  EXPECT_EQ(cells(9, 4, 9), "Ab cdefgh");
  // rowtext gives a zero cell as a blank, so only the raw cell proves that the zero itself was
  // written.
  EXPECT_EQ(thescreen().at(11, 4).ch, 0);
  EXPECT_EQ(cells(18, 4, 10), "  2  X-win");
}

struct countcase {
  int count;
  int rows;
};

// Seventeen rows fill rows 4 to 20. Row 21 must stay free, since the main menu draws its grid from
// there. The limit applies to display only: counts of 18 or more list the first 17 groups.
TEST_F(GroupListsTest, AtMostSeventeenGroupsOfEachKindAreListed) {
  const countcase cases[] = {{0, 0}, {1, 1}, {17, 17}, {18, 17}, {20, 17}, {100, 17}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    resetconsole();
    // The ship count is held to the number of slots, while the object count goes in unchanged, up
    // to 100, to show that the list stops by itself.
    current.ships[0] = static_cast<unsigned char>(std::min(c.count, shipslots));
    for (int i = 0; i < shipslots; ++i) setship(i, "Blue", 1, 2, 1);
    current.objects[0] = static_cast<unsigned char>(c.count);
    for (int i = 0; i < objectslots; ++i) setobject(i, 34, 1);
    shiplist(current);
    objectlist(current);
    for (int i = 1; i <= 17; ++i) {
      std::string ship = "  " + std::to_string(i) + ".";
      std::string object = "  " + std::to_string(i) + ".     Rockworld";
      if (i <= c.rows) {
        EXPECT_EQ(rowtext(3 + i).substr(0, ship.size()), ship);
        EXPECT_EQ(cells(46, 3 + i, object.size()), object);
      } else {
        EXPECT_EQ(rowtrimmed(3 + i), "") << "row " << 3 + i;
      }
    }
    for (int row = 21; row <= 25; ++row) EXPECT_EQ(rowtrimmed(row), "") << "row " << row;
  }
}

struct objectcase {
  int type, quantity;
  const char* text;  // from column 55
  color colour;      // of the type text
};

// The number in brackets is the quantity squared: 5 gives 25 and 10 gives 100. It appears for
// mines alone, so the buoy with quantity 3 shows none, while a mine with quantity 0 still shows
// (0).
TEST_F(GroupListsTest, ObjectRowShowsTypeInItsColourAndMineCount) {
  const objectcase cases[] = {
      {19, 5, "Class 2 Mine (25)", color::yellow},
      {25, 5, "Do not use.", color::lightgray},
      {18, 0, "Class 1 Mine (0)", color::yellow},
      {21, 10, "Class 4 Mine (100)", color::yellow},
      {22, 3, "Com Buoy", color::white},
      {30, 4, "Asteroid 5", color::brown},
      {44, 1, "Crescent Orange", color::lightblue},
      {49, 1, "Death Star", color::red},
      {60, 2, "Unknown", color::lightgray},
  };
  current.objects[0] = std::size(cases);
  for (size_t i = 0; i < std::size(cases); ++i) setobject(i, cases[i].type, cases[i].quantity);
  shiplist(current);
  objectlist(current);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    int row = 4 + i;
    SCOPED_TRACE(c.text);
    EXPECT_EQ(cells(46, row, 9), "  " + std::to_string(i + 1) + ".     ");
    EXPECT_EQ(rowtext(row).substr(54),
              std::string(c.text) + std::string(26 - std::strlen(c.text), ' '));
    std::string name(c.text);
    // Splits the expected text at the bracket to find where the colour ends. "Class 2 Mine (25)"
    // has a 12-character name, so columns 55 to 66 are yellow and the rest of the row is light
    // grey.
    int namelen = name.find(" (") == std::string::npos ? name.size() : name.find(" (");
    expectcolour(55, 54 + namelen, row, c.colour);
    // The mine count is plain text.
    expectcolour(55 + namelen, 80, row, color::lightgray);
  }
}

// objectlist neither clears the screen nor blanks the rest of a row. It must therefore run after
// shiplist, and drawing it again over a longer row would leave the old end standing.
TEST_F(GroupListsTest, ObjectListDrawsOverTheScreenFromColumn46) {
  outwrite(std::string(80, 'x').c_str());
  moveto(1, 4);
  outwrite(std::string(80, 'y').c_str());
  current.objects[0] = 1;
  setobject(0, 23, 1);
  objectlist(current);
  EXPECT_EQ(rowtext(1), std::string(80, 'x'));
  // 45 old cells, 17 for the object row and 18 old cells make up the 80 columns.
  EXPECT_EQ(rowtext(4), std::string(45, 'y') + "  1.     Nav Buoy" + std::string(18, 'y'));
}

TEST_F(GroupListsTest, MainMenuShowsBothListsAboveItsGrid) {
  settitle(9, "Convoy\0\0");
  current.ships[0] = 2;
  setship(0, "Red", 1, 3, 1);
  setship(1, "Alpha", 2, 2, 5);
  current.objects[0] = 1;
  setobject(0, 20, 3);
  try {
    // No keys are scripted, so the menu draws itself, asks for a key and ends by throwing. The
    // screen stays as drawn and is examined after the catch.
    mainmenu(session);
    FAIL() << "the menu returned";
  } catch (const leaving& l) {
    EXPECT_TRUE(l.keysout);
  }
  EXPECT_EQ(rowtrimmed(1), "                           Zandrel");
  // Length 9 gives eight cells: "Convoy" and two zero bytes shown as blanks.
  EXPECT_EQ(cells(34, 2, 10), "(Convoy  )");
  EXPECT_EQ(rowtext(4).substr(0, 28), "  1.    Red        3  X-wing");
  EXPECT_EQ(rowtext(5).substr(0, 37), "  2.    Alpha      2  TIE Interceptor");
  EXPECT_EQ(cells(46, 4, 25), "  1.     Class 3 Mine (9)");
  EXPECT_EQ(rowtext(21).substr(9, 10), "Edit Ships");
}
