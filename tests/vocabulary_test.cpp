// The names of the coded fields, the path each is written on, the colour rules
// and the kinds of space objects.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "model/colors.h"
#include "model/objectkinds.h"
#include "model/vocabulary.h"
#include "ui/console.h"
#include "ui/scripted.h"

using namespace zandrel;

namespace {

// Pins down the texts, colours and type ranges that the model's lookup functions give, with codes
// just outside the ranges among the cases. Tests that print use the fixture, whose scripted
// session lets them read back the characters, cursor and colours written; functions that only
// return a value are checked without it. Loops that print call resetconsole before each case, so
// that nothing written or set by one case reaches the next.
struct VocabularyTest : ::testing::Test {
  scriptedsession session;
};

using printfn = void (*)(std::int16_t);

struct namecase {
  const char* name;
  printfn print;
  // Narrowed to 16 bits at the call, so a code in the table must fit that range; -32768 is its
  // lowest value.
  int code;
  const char* text;
  bool console;  // console write takes the current colour; standard output does not
};

TEST_F(VocabularyTest, EachPrinterWritesItsTextExactlyAtTheCursor) {
  const namecase cases[] = {
      {"shiptype", shiptype, 0, "Unknown", true},
      {"shiptype", shiptype, 1, "X-wing", true},
      {"shiptype", shiptype, 16, "Star Destroyer", true},
      {"shiptype", shiptype, 17, "Advanced TIE", true},
      {"shiptype", shiptype, 18, "Unknown", true},
      {"shiptype", shiptype, -1, "Unknown", true},
      {"shiptype", shiptype, 257, "Unknown", true},  // not taken as a byte
      {"object", object, 17, "Unknown", true},
      {"object", object, 18, "Class 1 Mine", true},
      {"object", object, 24, "Probe", true},
      {"object", object, 25, "Do not use.", true},
      {"object", object, 26, "Asteroid 1", true},
      {"object", object, 33, "Asteroid 8", true},
      {"object", object, 39, "Planet w/ moon", true},
      {"object", object, 40, "Crescent Gray", true},
      {"object", object, 49, "Death Star", true},
      {"object", object, 50, "Unknown", true},
      {"object", object, -32768, "Unknown", true},
      {"form", form, -1, "Unknown", true},
      {"form", form, 0, "Diamond formation", true},
      {"form", form, 10, "HI-LOW formation", true},
      {"form", form, 11, "Spiral formation", true},
      {"form", form, 12, "Unknown", true},
      {"mission", mission, -1, "Unknown", false},
      {"mission", mission, 0, "None", false},
      {"mission", mission, 5, "Be Destroyed+?", false},
      {"mission", mission, 9, "Be Destroyed 50%", false},
      {"mission", mission, 13, "Be Identified1", false},
      {"mission", mission, 15, "Be Identified 50%", false},
      {"mission", mission, 16, "Arrive", false},
      {"mission", mission, 17, "Unknown", false},
      {"command", command, -1, "Unknown", false},
      {"command", command, 0, "Inactive", false},
      {"command", command, 13, "Give cargo/Repair", false},
      {"command", command, 27, "SShip Patrol; leave", false},
      {"command", command, 31, "Await docking craft", false},
      {"command", command, 32, "Unknown", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " " << c.code);
    resetconsole();
    moveto(5, 3);
    // 12 differs from the 7 expected of standard output; with 7 as the current colour the two
    // kinds of printer would look alike.
    textcolor(12);
    c.print(static_cast<std::int16_t>(c.code));
    int n = static_cast<int>(std::strlen(c.text));
    // Columns count from 1 and the string from 0, so column 5 is index 4. One character beyond the
    // text is compared too, and the space there shows that nothing longer was written. X-wing, for
    // example, fills columns 5 to 10 and leaves the cursor at 11.
    EXPECT_EQ(rowtext(3).substr(4, n + 1), std::string(c.text) + " ");
    EXPECT_EQ(curx(), 5 + n);
    EXPECT_EQ(cury(), 3);
    EXPECT_EQ(fgat(5, 3), c.console ? 12 : 7);
  }
}

TEST_F(VocabularyTest, EveryCodeFrom41To48IsCrescentOrange) {
  for (int code = 41; code <= 48; ++code) {
    resetconsole();
    object(static_cast<std::int16_t>(code));
    // The name has 15 characters; the sixteenth must be blank, which rules out a longer name.
    // Codes 40 and 49, on either side of the run, have names of their own in the table above.
    EXPECT_EQ(rowtext(1).substr(0, 16), "Crescent Orange ") << code;
  }
}

// There is no moveto between the calls, so each printer has to go on where the last one stopped.
// The 63 characters are 11, 22, 14 and 16 for the four texts, and one added space would shift the
// rest and fail the comparison.
TEST_F(VocabularyTest, TextsRunTogetherWithNothingBetween) {
  shiptype(4);
  form(4);
  mission(12);
  command(10);
  EXPECT_EQ(rowtext(1).substr(0, 63),
            "TIE FighterEchelon left formationBe Boarded 50%Patrol for Enemy");
}

TEST(SideAndLayout, TextsByCode) {
  EXPECT_STREQ(sidetext(0), "Default");
  EXPECT_STREQ(sidetext(1), "Alliance");
  EXPECT_STREQ(sidetext(2), "Imperial");
  EXPECT_STREQ(sidetext(3), "Freelance");
  EXPECT_STREQ(sidetext(4), "Unknown");
  EXPECT_STREQ(sidetext(-1), "Unknown");
  EXPECT_STREQ(layouttext(0), "Flat");
  EXPECT_STREQ(layouttext(1), "Flat on edge");
  EXPECT_STREQ(layouttext(2), "Broadside facing");
  EXPECT_STREQ(layouttext(3), "Scatter");
  EXPECT_STREQ(layouttext(4), "Unknown");
  EXPECT_STREQ(layouttext(-1), "Unknown");
}

// The type decides before the layout does: 22 is neither mine nor asteroid, so layout 2 gives
// None, while 30 is an asteroid and its layout 7, which has no name, gives Unknown.
TEST(SideAndLayout, OnlyMinesAndAsteroidsShowTheirLayout) {
  const struct {
    int type, layout;
    const char* text;
  } cases[] = {
      {30, 2, "Broadside facing"}, {22, 2, "None"},   {30, 7, "Unknown"}, {18, 3, "Scatter"},
      {21, 0, "Flat"},             {33, 1, "Flat on edge"}, {17, 1, "None"}, {25, 1, "None"},
      {34, 1, "None"},             {49, 0, "None"},   {50, 2, "None"},    {0, 0, "None"},
  };
  for (const auto& c : cases)
    EXPECT_STREQ(grouplayouttext(c.type, c.layout), c.text) << "type " << c.type << " layout " << c.layout;
}

// The sum is neither checked against a range nor cut to a byte: side 255 gives 257, not 1.
TEST(Colors, SideColourIsSidePlusTwoForAnyCode) {
  const int cases[][2] = {{0, 2}, {1, 3}, {2, 4}, {3, 5}, {4, 6}, {255, 257}};
  for (const auto& c : cases) EXPECT_EQ(sidecolor(c[0]), c[1]) << "side " << c[0];
}

// The cases sit mostly at the edges of the ranges, such as 21 and 22, where 14 changes to 15.
// Types without a colour of their own give keepcolor.
TEST(Colors, ObjectTypeColourByRange) {
  const int cases[][2] = {
      {0, keepcolor},  {17, keepcolor}, {18, 14}, {21, 14}, {22, 15}, {24, 15}, {25, keepcolor},
      {26, 6},         {33, 6},         {34, 9},  {41, 9},  {48, 9},  {49, 4},  {50, keepcolor},
      {-1, keepcolor}, {255, keepcolor},
  };
  for (const auto& c : cases) EXPECT_EQ(objcolor(c[0]), c[1]) << "type " << c[0];
}

TEST_F(VocabularyTest, ObjectNamesTakeTheirColourOrTheCurrentOne) {
  const int cases[][3] = {  // type, current colour, colour written in
      {18, 3, 14}, {49, 3, 4}, {25, 3, 3}, {50, 5, 5}, {17, 7, 7}, {30, 7, 6},
  };
  for (const auto& c : cases) {
    resetconsole();
    textcolor(c[1]);
    // Has to come after textcolor and before object. For keepcolor it leaves the current colour
    // alone, so type 25 stays in 3, while type 18 goes from 3 to 14.
    useobjcolor(c[0]);
    object(static_cast<std::int16_t>(c[0]));
    EXPECT_EQ(fgat(1, 1), c[2]) << "type " << c[0];
  }
}

TEST(ObjectKinds, CategoriesByRange) {
  // Covers every byte value and one more on either side. The ranges are written out again here, so
  // moving a bound in the model fails this test; 22 to 25 and 49 belong to none of the three
  // kinds.
  for (int t = -1; t <= 256; ++t) {
    SCOPED_TRACE(t);
    EXPECT_EQ(ismine(t), t >= 18 && t <= 21);
    EXPECT_EQ(isasteroid(t), t >= 26 && t <= 33);
    EXPECT_EQ(isplanet(t), t >= 34 && t <= 48);
    EXPECT_EQ(haslayout(t), ismine(t) || isasteroid(t));
  }
}

}  // namespace
