// The names of the coded fields, the path each is written on, the colour rules
// and the kinds of space objects.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "console/console.h"
#include "console/scripted.h"
#include "model/colors.h"
#include "model/objectkinds.h"
#include "model/vocabulary.h"
#include "screens/printers.h"
#include "session.h"

using namespace zandrel;

namespace {

// Used by the tests that write names to the screen. Functions that return a text, a colour or a
// category need no console and are tested with plain TEST.
struct VocabularyTest : ::testing::Test {
  scriptedsession session;
  missiondata& current = session.mission;
};

using printfn = void (*)(int);

// A code with the text expected for it. The code is an int, wider than the byte a record stores,
// so the tables can also try negative codes and codes above 255.
struct entry {
  int code;
  const char* text;
};

// Writes each code at (5, 3) of a cleared screen with light red set and reads
// the whole row back: the text alone, nothing before or after it, the cursor
// just behind it, and its cells in light red by console write or left in the
// normal attribute (light grey) by standard output write.
void expectnames(printfn print, bool console, std::span<const entry> table) {
  for (const auto& e : table) {
    SCOPED_TRACE(testing::Message() << "code " << e.code);
    // Each code gets a cleared screen, since the whole row is compared and a longer name from the
    // code before would leave its tail behind.
    resetconsole();
    moveto(5, 3);
    textcolor(color::lightred);
    print(e.code);
    int n = static_cast<int>(std::strlen(e.text));
    // Four blanks, the text and 76 - n blanks fill the 80 columns. For "X-wing" n is 6, so 70
    // blanks follow and the cursor must stand at column 11.
    EXPECT_EQ(rowtext(3), std::string(4, ' ') + e.text + std::string(76 - n, ' '));
    EXPECT_EQ(curx(), 5 + n);
    EXPECT_EQ(cury(), 3);
    for (int col = 5; col < 5 + n; ++col)
      EXPECT_EQ(fgat(col, 3), console ? color::lightred : color::lightgray) << "column " << col;
  }
}

// Craft types run from 1 to 17, and 0 is not one of them. Code 257 would come out as "X-wing" if
// it were cut to its low byte. The last two entries are the ends of the 16-bit signed range.
TEST_F(VocabularyTest, ShiptypeNamesEveryCraftType) {
  const entry table[] = {
      {1, "X-wing"},          {2, "Y-wing"},      {3, "A-wing"},     {4, "TIE Fighter"},
      {5, "TIE Interceptor"}, {6, "TIE Bomber"},  {7, "Gunboat"},    {8, "Transport"},
      {9, "Shuttle"},         {10, "Tug"},        {11, "Container"}, {12, "Freighter"},
      {13, "Calamari"},       {14, "Frigate"},    {15, "Corvette"},  {16, "Star Destroyer"},
      {17, "Advanced TIE"},   {0, "Unknown"},     {18, "Unknown"},   {-1, "Unknown"},
      {257, "Unknown"},  // not taken as a byte
      {-32768, "Unknown"},    {32767, "Unknown"},
  };
  // The flag is true because this name is written through the console and takes the current text
  // colour. Callers can therefore colour a craft name by calling textcolor first.
  expectnames(shiptype, true, table);
}

// Object types carry on where craft types stop: 17 is unknown here and 18 is unknown to shiptype.
// Codes 41 to 48 share one text, so the name alone does not identify the type, and 25 has a text
// of its own instead of "Unknown".
TEST_F(VocabularyTest, ObjectNamesEverySpaceObjectType) {
  const entry table[] = {
      {18, "Class 1 Mine"},    {19, "Class 2 Mine"},    {20, "Class 3 Mine"},
      {21, "Class 4 Mine"},    {22, "Com Buoy"},        {23, "Nav Buoy"},
      {24, "Probe"},           {25, "Do not use."},     {26, "Asteroid 1"},
      {27, "Asteroid 2"},      {28, "Asteroid 3"},      {29, "Asteroid 4"},
      {30, "Asteroid 5"},      {31, "Asteroid 6"},      {32, "Asteroid 7"},
      {33, "Asteroid 8"},      {34, "Rockworld"},       {35, "Gray Ringworld"},
      {36, "Gray Plainworld"}, {37, "Brown Habitable"}, {38, "Gray Habitable"},
      {39, "Planet w/ moon"},  {40, "Crescent Gray"},   {41, "Crescent Orange"},
      {42, "Crescent Orange"}, {43, "Crescent Orange"}, {44, "Crescent Orange"},
      {45, "Crescent Orange"}, {46, "Crescent Orange"}, {47, "Crescent Orange"},
      {48, "Crescent Orange"}, {49, "Death Star"},      {17, "Unknown"},
      {50, "Unknown"},         {0, "Unknown"},          {1, "Unknown"},
      {-1, "Unknown"},         {274, "Unknown"},  // 18 + 256: not taken as a byte
      {-32768, "Unknown"},     {32767, "Unknown"},
  };
  expectnames(object, true, table);
}

// Formations count from 0, so 0 is a real value and the first unknown code is 12. Code 256 must
// not fall back to "Diamond formation" through its low byte.
TEST_F(VocabularyTest, FormNamesEveryFormation) {
  const entry table[] = {
      {0, "Diamond formation"},
      {1, "Finger-Four formation"},
      {2, "Astern formation"},
      {3, "Abreast formation"},
      {4, "Echelon left formation"},
      {5, "Echelon right formation"},
      {6, "Wedge formation"},
      {7, "Tight Diamond formation"},
      {8, "Stack formation"},
      {9, "Spread formation"},
      {10, "HI-LOW formation"},
      {11, "Spiral formation"},
      {12, "Unknown"},
      {-1, "Unknown"},
      {256, "Unknown"},
      {-32768, "Unknown"},
  };
  expectnames(form, true, table);
}

// Requirement 0 is a real entry with the text "None", which is different from "Unknown" for codes
// outside 0 to 16.
TEST_F(VocabularyTest, MissionNamesEveryRequirement) {
  const entry table[] = {
      {0, "None"},
      {1, "Be Destroyed"},
      {2, "Transfer Cargo"},
      {3, "Be Captured"},
      {4, "Be Boarded"},
      {5, "Be Destroyed+?"},
      {6, "Obtain Cargo"},
      {7, "Be Recovered"},
      {8, "Have cargo taken"},
      {9, "Be Destroyed 50%"},  // the percent sign is shown, never taken as a format
      {10, "Transfer 50%"},
      {11, "Be Recovered 50%"},
      {12, "Be Boarded 50%"},
      {13, "Be Identified1"},
      {14, "Be Identified2"},
      {15, "Be Identified 50%"},
      {16, "Arrive"},
      {17, "Unknown"},
      {-1, "Unknown"},
      {256, "Unknown"},
      {-32768, "Unknown"},
  };
  // The flag is false because these names go out by standard output, so the light red set
  // beforehand must not show. Moving this text to console writes would change its colour on every
  // screen that uses it.
  expectnames(mission, false, table);
}

// Directives cover 0 to 31 without a gap, with 0 a real entry, "Inactive". Like the requirements,
// they are written by standard output and ignore the text colour.
TEST_F(VocabularyTest, CommandNamesEveryDirective) {
  const entry table[] = {
      {0, "Inactive"},
      {1, "Head home"},
      {2, "Patrol; then hold"},
      {3, "Patrol; then leave"},
      {4, "Patrol2; then hold"},
      {5, "Patrol2; then leave"},
      {6, "Fly Close Escort"},
      {7, "Fly Loose Escort"},
      {8, "Patrol for Escorter"},
      {9, "Patrol for Craft"},
      {10, "Patrol for Enemy"},
      {11, "Go to Rendezvous"},
      {12, "Disabled"},
      {13, "Give cargo/Repair"},
      {14, "Obtain cargo"},
      {15, "Swap cargo"},
      {16, "Capture craft"},
      {17, "Board enemy craft"},
      {18, "Disable escorts1"},
      {19, "Disable escorts2"},
      {20, "Patrol for Transport"},
      {21, "Patrol for Freighter"},
      {22, "Patrol for Starships"},
      {23, "Disable Transports"},
      {24, "Disable Freighters"},
      {25, "Disable Starships"},
      {26, "Hold Steady"},
      {27, "SShip Patrol; leave"},
      {28, "SShip Patrol; hold"},
      {29, "Await craft to rtn"},
      {30, "Starship Head home"},
      {31, "Await docking craft"},
      {32, "Unknown"},
      {-1, "Unknown"},
      {256, "Unknown"},
      {-32768, "Unknown"},
  };
  expectnames(command, false, table);
}

// The first two names go by console write and the last two by standard output, so this also shows
// that both paths move one shared cursor. The lengths are 11 + 22 + 14 + 16 = 63, which is the
// part of the row compared. Spacing between names is left to the caller.
TEST_F(VocabularyTest, TextsRunTogetherWithNothingBetween) {
  shiptype(4);
  form(4);
  mission(12);
  command(10);
  EXPECT_EQ(rowtext(1).substr(0, 63),
            "TIE FighterEchelon left formationBe Boarded 50%Patrol for Enemy");
}

// sidetext returns its text instead of writing it, so the caller chooses the path and the colour.
// Side 0 is "Default", a value in its own right and not a missing one.
TEST(SideAndLayout, SideTextsByCode) {
  const entry table[] = {
      {0, "Default"}, {1, "Alliance"}, {2, "Imperial"},  {3, "Freelance"},
      {4, "Unknown"}, {-1, "Unknown"}, {256, "Unknown"}, {-32768, "Unknown"},
  };
  for (const auto& e : table) {
    SCOPED_TRACE(testing::Message() << "side " << e.code);
    EXPECT_STREQ(sidetext(e.code), e.text);
  }
}

// This lookup knows nothing of the object type. Whether a layout is meaningful for a type is
// decided in grouplayouttext, tested next.
TEST(SideAndLayout, LayoutTextsByCode) {
  const entry table[] = {
      {0, "Flat"},    {1, "Flat on edge"}, {2, "Broadside facing"}, {3, "Scatter"},
      {4, "Unknown"}, {-1, "Unknown"},     {256, "Unknown"},        {-32768, "Unknown"},
  };
  for (const auto& e : table) {
    SCOPED_TRACE(testing::Message() << "layout " << e.code);
    EXPECT_STREQ(layouttext(e.code), e.text);
  }
}

// The type is judged before the layout. Type 30 with layout 7 passes the type check and then finds
// no text, giving "Unknown", while type 50 with the valid layout 2 stops at the type and gives
// "None". The cases sit on both sides of the mine range 18 to 21 and the asteroid range 26 to 33.
TEST(SideAndLayout, OnlyMinesAndAsteroidsShowTheirLayout) {
  const struct {
    int type, layout;
    const char* text;
  } cases[] = {
      {30, 2, "Broadside facing"},
      {22, 2, "None"},
      {30, 7, "Unknown"},
      {18, 3, "Scatter"},
      {21, 0, "Flat"},
      {33, 1, "Flat on edge"},
      {17, 1, "None"},
      {25, 1, "None"},
      {34, 1, "None"},
      {49, 0, "None"},
      {50, 2, "None"},
      {0, 0, "None"},
  };
  for (const auto& c : cases)
    EXPECT_STREQ(grouplayouttext(c.type, c.layout), c.text)
        << "type " << c.type << " layout " << c.layout;
}

// There is no range check: 255 gives 257, which is beyond the sixteen text colours. The result is
// an int for that reason, and a caller with an unknown side has to allow for it.
TEST(Colors, SideColourIsSidePlusTwoForAnyCode) {
  const int cases[][2] = {{0, 2}, {1, 3}, {2, 4}, {3, 5}, {4, 6}, {255, 257}};
  for (const auto& c : cases) EXPECT_EQ(sidecolor(c[0]), c[1]) << "side " << c[0];
}

TEST(Colors, ObjectTypeColourByRange) {
  // The colours are turned into ints because objcolor returns an int: besides a colour it can
  // return keepcolor, meaning the type has no colour of its own.
  constexpr int yellow = static_cast<int>(color::yellow), white = static_cast<int>(color::white),
                brown = static_cast<int>(color::brown),
                lightblue = static_cast<int>(color::lightblue), red = static_cast<int>(color::red);
  // The pairs test both ends of the ranges. Type 25 lies between the buoys and the asteroids and
  // keeps the current colour, as do codes outside 18 to 49.
  const int cases[][2] = {
      {0, keepcolor}, {17, keepcolor}, {18, yellow},    {21, yellow},
      {22, white},    {24, white},     {25, keepcolor}, {26, brown},
      {33, brown},    {34, lightblue}, {41, lightblue}, {48, lightblue},
      {49, red},      {50, keepcolor}, {-1, keepcolor}, {255, keepcolor},
  };
  for (const auto& c : cases) EXPECT_EQ(objcolor(c[0]), c[1]) << "type " << c[0];
}

// useobjcolor has to run before object, which writes in whatever colour is current. Type 18 turns
// cyan into yellow, while type 25 has no colour and stays cyan. Code that lists several objects
// must therefore set the base colour again between rows, or a type without a colour takes over the
// one before it.
TEST_F(VocabularyTest, ObjectNamesTakeTheirColourOrTheCurrentOne) {
  const struct {
    int type;
    color current, written;  // the colour set before, the colour the name is written in
  } cases[] = {
      {18, color::cyan, color::yellow},         {49, color::cyan, color::red},
      {25, color::cyan, color::cyan},           {50, color::magenta, color::magenta},
      {17, color::lightgray, color::lightgray}, {30, color::lightgray, color::brown},
  };
  for (const auto& c : cases) {
    resetconsole();
    textcolor(c.current);
    useobjcolor(c.type);
    object(c.type);
    EXPECT_EQ(fgat(1, 1), c.written) << "type " << c.type;
  }
}

// Runs through every byte value and one code beyond each end. Types 22 to 25 and 49 belong to none
// of the three categories, and haslayout has to agree with the types for which grouplayouttext
// shows a layout.
TEST(ObjectKinds, CategoriesByRange) {
  for (int t = -1; t <= 256; ++t) {
    SCOPED_TRACE(t);
    EXPECT_EQ(ismine(t), t >= 18 && t <= 21);
    EXPECT_EQ(isasteroid(t), t >= 26 && t <= 33);
    EXPECT_EQ(isplanet(t), t >= 34 && t <= 48);
    EXPECT_EQ(haslayout(t), ismine(t) || isasteroid(t));
  }
}

}  // namespace
