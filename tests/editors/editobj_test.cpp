// The object group editor: its entry question, the display, the key loop with
// its wrap and group stepping, and the five item dialogues, checked on the
// screen and in the stored bytes.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "app/mainmenu.h"
#include "console/console.h"
#include "console/scripted.h"
#include "editors/editobj.h"
#include "model/mission.h"
#include "runs.h"
#include "session.h"

using namespace zandrel;

namespace {

// The text of a row from column col on, trimmed.
std::string from(int col, int row) { return rowtrimmed(row).substr(col - 1); }

// The result tells two endings apart. True means the editor came back by itself, as after Esc.
// False means it was still waiting when the scripted keys ran out, so what it last drew can be
// checked. A test that wants an open dialogue or a visible arrow must therefore leave out the Esc.
bool run(sessiondata& s) { return returns(s, editobj); }

// The defaults are chosen to be plain: type 22 is neither a mine nor an asteroid, so its quantity
// shows unsquared and its layout shows as "None". A test overrides just the fields it is about.
struct values {
  int type = 22;  // "Com Buoy"
  int owner = 1;
  int layout = 1;
  int quantity = 3;
  unsigned char pos[6] = {10, 0, 20, 0, 30, 0};  // X, Y and Z: fine, coarse
};

// n groups whose bytes are all different from group to group, so a write to
// the wrong group or the wrong offset shows; every group gets f.
struct groupset {
  missiondata& current;
  // A copy of the records, while current refers to the live mission that the editor changes. The
  // comparison in unchangedbut() works only because the two are separate.
  std::vector<objectrecord> before;

  groupset(missiondata& m, int n, const values& f = {}) : current(m) {
    // The count is held in a single byte, so n must fit in it as well as in the record table. The
    // largest count used here is 100.
    current.objects[0] = static_cast<unsigned char>(n);
    for (int g = 0; g < n; ++g) {
      // Both factors are odd, so neighbouring bytes and neighbouring groups differ even after the
      // cut to 8 bits. Byte 0 is 5 in the first group and 16 in the second, and byte 1 of the
      // first group is 42. The fields set from f afterwards are the same in every group.
      for (int i = 0; i < objfield::size; ++i)
        current.obj[g][i] = static_cast<unsigned char>(i * 37 + g * 11 + 5);
      set(current, g, f);
    }
    // The copy has to be taken last, after the pattern and the fields are in place, or
    // unchangedbut() would report the fixture's own writes.
    keep();
  }

  // Writes straight into the mission and leaves the kept copy as it was. After a call from a test,
  // keep() is needed before unchangedbut() can be used. The group index g counts from 0, while the
  // screen and the entry question count from 1.
  static void set(missiondata& current, int g, const values& f) {
    current.obj[g][objfield::objtype] = static_cast<unsigned char>(f.type);
    current.obj[g][objfield::owner] = static_cast<unsigned char>(f.owner);
    current.obj[g][objfield::layout] = static_cast<unsigned char>(f.layout);
    current.obj[g][objfield::quantity] = static_cast<unsigned char>(f.quantity);
    for (int i = 0; i < 6; ++i) current.obj[g][objfield::objx + i] = f.pos[i];
  }

  void keep() {
    // All slots are kept, not just the n in use, so a write beyond the last group is noticed too.
    before.assign(objectslots, {});
    for (int g = 0; g < objectslots; ++g)
      for (int i = 0; i < objfield::size; ++i) before[g][i] = current.obj[g][i];
  }

  // Every byte of every record is as kept, except the offsets named for group g.
  void unchangedbut(int g = -1, std::initializer_list<int> offsets = {}) const {
    for (int r = 0; r < objectslots; ++r)
      for (int i = 0; i < objfield::size; ++i) {
        // A byte is excused when both its group and its offset match. With the defaults, g is -1
        // and matches no record, so unchangedbut() without arguments compares everything. An
        // excused byte is not checked here at all; the test must check its new value itself.
        bool named = false;
        for (int o : offsets) named = named || (r == g && o == i);
        if (!named) {
          EXPECT_EQ(current.obj[r][i], before[r][i]) << "group " << r + 1 << " byte " << i;
        }
      }
  }
};

// The item rows that show the arrow; exactly one is expected while a key is awaited.
std::vector<int> arrows() {
  std::vector<int> items;
  // Item 1 stands on row 4 and item 5 on row 8. Collecting every match, rather than stopping at
  // the first, lets a test catch an old arrow that was not erased as well as a missing one.
  for (int item = 1; item <= 5; ++item)
    if (rowtext(item + 3).substr(0, 2) == "->") items.push_back(item);
  return items;
}

// The three leading blanks are the width of the arrow column, so the heading begins in column 4
// like the item names.
std::string headingof(int group) { return "   Object Group " + std::to_string(group); }

}  // namespace

TEST(EditObj, NoObjectGroupsReturnsAtOnce) {
  scriptedsession s;
  missiondata& current = s.mission;
  groupset m(current, 0);
  moveto(1, 1);
  outwrite("main menu screen");
  // These are keys the editor would take if it asked its question: "1", Enter and Esc. All three
  // must still be there afterwards, which is where the 3 below comes from.
  s.keys.line("1").press(key::esc);
  EXPECT_TRUE(run(s));
  EXPECT_EQ(s.keys.left(), 3u) << "a key was read";
  EXPECT_EQ(s.keys.frames, 0);
  EXPECT_EQ(rowtrimmed(1), "main menu screen");
  EXPECT_EQ(rowtrimmed(24), "");
}

TEST(EditObj, EntryQuestionStandsOverTheMainMenu) {
  scriptedsession s;
  missiondata& current = s.mission;
  groupset m(current, 4);
  moveto(1, 1);
  outwrite("main menu screen");
  // With no keys scripted, the run stops at the first wait for input, which leaves the question on
  // the screen.
  EXPECT_FALSE(run(s));
  EXPECT_EQ(rowtrimmed(24), " Which object group? :");
  EXPECT_EQ(rowtrimmed(1), "main menu screen");
  // The question ends with its colon in column 22; one blank follows, and the answer is typed from
  // column 24.
  EXPECT_EQ(curx(), 24);
  EXPECT_EQ(cury(), 24);
}

TEST(EditObj, EntryAnswerChoosesTheGroup) {
  // An empty answer and 0 both choose group 1. In the last case 6 is above the count of 5 and "x"
  // is no number, so both are refused before 5 is taken.
  struct entrycase {
    int count;
    std::vector<const char*> lines;
    int group;
  } cases[] = {
      {3, {""}, 1},        {3, {"0"}, 1},           {3, {"3"}, 3},
      {100, {"100"}, 100}, {5, {"6", "x", "5"}, 5},  // out of range and not a number: asked again
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines.back());
    scriptedsession s;
    missiondata& current = s.mission;
    groupset m(current, c.count);
    for (const char* l : c.lines) s.keys.line(l);
    s.keys.press(key::esc);
    EXPECT_TRUE(run(s));
    EXPECT_EQ(rowtrimmed(2), headingof(c.group));
    // No keys left proves that each refused line was read and asked again, and that the Esc
    // reached the key loop and not the question.
    EXPECT_EQ(s.keys.left(), 0u);
    m.unchangedbut();
  }
}

TEST(EditObj, DisplayShowsTheGroupOnRowsTwoToEight) {
  scriptedsession s;
  missiondata& current = s.mission;
  groupset m(current, 3);
  values f;
  f.type = 26;  // "Asteroid 1"
  f.owner = 3;
  f.layout = 3;
  f.quantity = 4;
  // X 1.996 km, Y -0.384 km, Z 204.8 km (coarse 128 is positive)
  unsigned char pos[6] = {66, 1, 0xC0, 255, 0, 128};
  for (int i = 0; i < 6; ++i) f.pos[i] = pos[i];
  // Just the second group gets these values. Its neighbours keep the defaults, so showing the
  // wrong record would fail on every item row.
  groupset::set(current, 1, f);
  s.keys.line("2");
  EXPECT_FALSE(run(s));

  EXPECT_EQ(rowtrimmed(1), "");
  EXPECT_EQ(rowtrimmed(2), headingof(2));
  EXPECT_EQ(rowtrimmed(3), "");
  EXPECT_EQ(rowtrimmed(4), "-> Object Type:     Asteroid 1");
  EXPECT_EQ(rowtrimmed(5), "   Owner:           Freelance");
  // A coarse step is 1.6 km and a fine step 0.006 km. X is 1.6 + 66 * 0.006 = 1.996, shown as
  // 2.00. Y is the word 0xFFC0, which is -64 fine steps or -0.384. Z is 128 * 1.6 = 204.8.
  EXPECT_EQ(rowtrimmed(6), "   Location  X: 2.00  Y:-0.38  Z:204.80");
  EXPECT_EQ(rowtrimmed(7), "   Quantity: 4");
  EXPECT_EQ(rowtrimmed(8), "   Object Layout: Scatter");
  EXPECT_EQ(rowtrimmed(21), "  Select item to change :");
  // Row 24 held the entry question, so it must have been cleared; the others are rows that the
  // lists and dialogues use.
  for (int row : {9, 15, 20, 22, 24}) EXPECT_EQ(rowtrimmed(row), "") << row;

  EXPECT_EQ(fgat(4, 2), color::white);  // heading in white
  EXPECT_EQ(fgat(17, 2), color::white);
  EXPECT_EQ(fgat(18, 2), color::lightgray);  // and nothing after it
  EXPECT_EQ(fgat(4, 4), color::lightgray);
  // The name starts in column 21 and "Asteroid 1" has ten characters, so the colour must cover
  // columns 21 to 30 and stop before 31.
  EXPECT_EQ(fgat(21, 4), color::brown);  // asteroid brown
  EXPECT_EQ(fgat(30, 4), color::brown);
  EXPECT_EQ(fgat(31, 4), color::lightgray);
  EXPECT_EQ(fgat(21, 5), color::lightgray);
  EXPECT_EQ(curx(), 27);
  EXPECT_EQ(cury(), 21);
}

TEST(EditObj, TypeOutsideTheVocabularyShowsUnknownAndNoLayout) {
  scriptedsession s;
  missiondata& current = s.mission;
  values f;
  // The type answers 1 to 32 are stored as 18 to 49, so 50 is the first code past the end. Owner 4
  // is likewise one past the last side. Layout 2 has a name of its own, yet "None" is expected
  // because the type is not one that shows a layout.
  f.type = 50;
  f.owner = 4;
  f.layout = 2;
  groupset m(current, 1, f);
  s.keys.line("1");
  EXPECT_FALSE(run(s));
  EXPECT_EQ(rowtrimmed(4), "-> Object Type:     Unknown");
  EXPECT_EQ(fgat(21, 4), color::lightgray);
  EXPECT_EQ(rowtrimmed(5), "   Owner:           Unknown");
  EXPECT_EQ(rowtrimmed(8), "   Object Layout: None");
}

TEST(EditObj, GroupStepsWrapAndKeepTheArrow) {
  // An arrow key arrives as two codes, the extended mark and then a scan code. The scan codes for
  // Left and Right equal the letters "K" and "M", which is why those letters alone are expected to
  // step as well. With one group a step wraps onto the same group.
  struct stepcase {
    const char* name;
    int count, entry;
    std::vector<int> keys;  // 0 starts an extended key
    int group, item;
  } cases[] = {
      {"one group, comma", 1, 1, {','}, 1, 1},
      {"one group, full stop", 1, 1, {'.'}, 1, 1},
      {"one group, Left arrow", 1, 1, {key::extended, scan::left}, 1, 1},
      {"one group, Right arrow", 1, 1, {key::extended, scan::right}, 1, 1},
      {"first to last by comma", 100, 1, {','}, 100, 1},
      {"first to last by Left arrow", 100, 1, {key::extended, scan::left}, 100, 1},
      {"last to first by full stop", 100, 100, {'.'}, 1, 1},
      {"last to first by Right arrow", 100, 100, {key::extended, scan::right}, 1, 1},
      {"K alone is Left", 100, 50, {'K'}, 49, 1},
      {"M alone is Right", 100, 50, {'M'}, 51, 1},
      {"two steps", 100, 99, {'.', '.'}, 1, 1},
      {"arrow on item 3 stays", 100, 1, {'+', '+', ','}, 100, 3},
      {"arrow on item 5 stays", 100, 2, {'-', '.', key::extended, scan::right}, 4, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scriptedsession s;
    missiondata& current = s.mission;
    groupset m(current, c.count);
    s.keys.line(std::to_string(c.entry));
    for (int k : c.keys) s.keys.press(k);
    EXPECT_FALSE(run(s));
    EXPECT_EQ(rowtrimmed(2), headingof(c.group));
    // The item cursor belongs to the key loop and not to the group, so stepping must redraw the
    // arrow where it was. In the last case "-" wraps to item 5, and two steps then lead from group
    // 2 to group 4.
    EXPECT_EQ(arrows(), std::vector<int>{c.item});
    m.unchangedbut();
  }
}

TEST(EditObj, ItemCursorWraps) {
  // Traced from item 1, four "-" keys pass 5, 4 and 3 and end on 2, while five "+" keys go once
  // round and end on 1. "H" and "P" are the scan codes of Up and Down read as letters.
  struct wrapcase {
    std::vector<int> keys;
    int item;
  } cases[] = {
      {{'-'}, 5},
      {{key::extended, scan::up}, 5},
      {{'H'}, 5},
      {{'+'}, 2},
      {{'P'}, 2},
      {{key::extended, scan::down}, 2},
      {{'-', '+'}, 1},
      {{'-', key::extended, scan::down}, 1},
      {{'+', '+', '+', '+', '+'}, 1},
      {{'-', '-', '-', '-'}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.keys));
    scriptedsession s;
    missiondata& current = s.mission;
    groupset m(current, 2);
    s.keys.line("1");
    for (int k : c.keys) s.keys.press(k);
    EXPECT_FALSE(run(s));
    EXPECT_EQ(arrows(), std::vector<int>{c.item});
    EXPECT_EQ(rowtrimmed(2), headingof(1));
  }
}

// Enter and Space open the item under the arrow; each dialogue starts on row 21.
TEST(EditObj, EnterAndSpaceOpenTheItemUnderTheArrow) {
  struct opencase {
    std::vector<int> keys;
    int row;
    const char* text;  // trimmed row 22, or the row named
  } cases[] = {
      {{' '}, 22, "  Object Type:"},
      {{key::enter}, 22, "  Object Type:"},
      {{'+', ' '}, 22, "  Side: 1.Default, 2.Alliance, 3.Imperial, 4.Freelance :"},
      {{'+', '+', key::enter}, 22, "  Location: X:"},
      {{'+', '+', '+', ' '}, 22, " # of objects:"},
      {{'-', key::enter}, 22, " Configuration:"},
      {{key::extended, scan::up, ' '}, 22, " Configuration:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.keys));
    scriptedsession s;
    missiondata& current = s.mission;
    groupset m(current, 2);
    s.keys.line("2");
    for (int k : c.keys) s.keys.press(k);
    EXPECT_FALSE(run(s));
    EXPECT_EQ(rowtrimmed(c.row), c.text);
    // The arrow is erased while a dialogue is open, so these runs, which end inside one, must find
    // none.
    EXPECT_TRUE(arrows().empty());
    EXPECT_EQ(rowtrimmed(2), headingof(2)) << "the display stays under the dialogue";
    m.unchangedbut();
  }
}

TEST(EditObj, TypeListFillsTwoColumnsInTheNormalColour) {
  scriptedsession s;
  missiondata& current = s.mission;
  values f;
  // Type 49 is shown in red on row 4. Starting from it makes the colour checks below fail if that
  // red carries over into the list.
  f.type = 49;
  groupset m(current, 1, f);
  s.keys.line("1").press(' ');
  EXPECT_FALSE(run(s));
  EXPECT_EQ(from(48, 3), "Space Object Types");
  EXPECT_EQ(rowtext(5).substr(40, 15), "1. Class 1 Mine");
  EXPECT_EQ(rowtext(12).substr(40, 11), "8. Do not u");
  EXPECT_EQ(rowtext(20).substr(40, 14), "16. Asteroid 8");
  EXPECT_EQ(from(59, 5), "17. Rockworld");
  EXPECT_EQ(from(59, 11), "23. Crescent Gray");
  EXPECT_EQ(from(59, 20), "32. Death Star");
  for (int row = 5; row <= 20; ++row) {
    // Column 45 lies inside the name for one-digit and two-digit entries alike, and column 63 is
    // where the names of the right column begin. Entry n stands on row n + 4 on the left and on
    // row n - 12 on the right.
    EXPECT_EQ(fgat(45, row), color::lightgray) << row;
    EXPECT_EQ(fgat(63, row), color::lightgray) << row;
  }
  EXPECT_EQ(rowtrimmed(22), "  Object Type:");
  EXPECT_EQ(curx(), 16);
  EXPECT_EQ(cury(), 22);
}

TEST(EditObj, TypeAnswerStoresCodePlusSeventeenShownInItsColour) {
  // Answer 32 is stored as 32 + 17 = 49. An answer of 0 or an empty line keeps the old code, and
  // 33 and -1 are refused before 31 is stored as 48.
  struct typecase {
    int start;
    std::vector<const char*> lines;
    int code;
    const char* text;
    color colour;
  } cases[] = {
      {22, {"32"}, 49, "Death Star", color::red},
      {49, {"8"}, 25, "Do not use.", color::lightgray},  // no colour of its own: not the old red
      {22, {"1"}, 18, "Class 1 Mine", color::yellow},
      {22, {"9"}, 26, "Asteroid 1", color::brown},
      {22, {"17"}, 34, "Rockworld", color::lightblue},
      {34, {"7"}, 24, "Probe", color::white},
      {26, {"0"}, 26, "Asteroid 1", color::brown},
      {49, {""}, 49, "Death Star", color::red},
      {22, {"33", "-1", "31"}, 48, "Crescent Orange", color::lightblue},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines.back());
    scriptedsession s;
    missiondata& current = s.mission;
    values f;
    f.type = c.start;
    groupset m(current, 2, f);
    s.keys.line("2").press(' ');
    for (const char* l : c.lines) s.keys.line(l);
    s.keys.press(key::esc);
    EXPECT_TRUE(run(s));
    EXPECT_EQ(current.obj[1][objfield::objtype], c.code);
    m.unchangedbut(1, {objfield::objtype});
    std::string text = c.text;
    EXPECT_EQ(rowtrimmed(4), "   Object Type:     " + text);
    EXPECT_EQ(fgat(21, 4), c.colour);
    // The last letter and the blank after it are both checked. For "Death Star" these are columns
    // 30 and 31, so a colour that stops early or runs on is found.
    EXPECT_EQ(fgat(20 + static_cast<int>(text.size()), 4), c.colour);
    EXPECT_EQ(fgat(21 + static_cast<int>(text.size()), 4), color::lightgray);
    EXPECT_EQ(rowtrimmed(3), "") << "the type list is gone";
  }
}

TEST(EditObj, OwnerAnswerStoresSideMinusOne) {
  // Side 4 is stored as 3. Both 0 and an empty line keep the old byte, even 7, which has no name;
  // 5 and "a" are refused and the question is asked again.
  struct ownercase {
    int start;
    std::vector<const char*> lines;
    int code;
    const char* text;
  } cases[] = {
      {1, {"1"}, 0, "Default"},
      {0, {"2"}, 1, "Alliance"},
      {1, {"3"}, 2, "Imperial"},
      {1, {"4"}, 3, "Freelance"},
      {2, {"0"}, 2, "Imperial"},
      {7, {""}, 7, "Unknown"},
      {0, {"5", "a", "3"}, 2, "Imperial"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines.back());
    scriptedsession s;
    missiondata& current = s.mission;
    values f;
    f.owner = c.start;
    groupset m(current, 3, f);
    // From the first item "+" moves to the owner and the space opens its dialogue. The lines that
    // follow are then read as answers, not as key commands.
    s.keys.line("3").type("+ ");
    for (const char* l : c.lines) s.keys.line(l);
    s.keys.press(key::esc);
    EXPECT_TRUE(run(s));
    EXPECT_EQ(current.obj[2][objfield::owner], c.code);
    m.unchangedbut(2, {objfield::owner});
    EXPECT_EQ(rowtrimmed(5), std::string("   Owner:           ") + c.text);
    EXPECT_EQ(fgat(21, 5), color::lightgray);
  }
}

TEST(EditObj, LocationPromptsLineUpOnRowsBelowEachOther) {
  scriptedsession s;
  missiondata& current = s.mission;
  groupset m(current, 1);
  s.keys.line("1").type("++ ").line("2").line("-0.5");
  EXPECT_FALSE(run(s));
  EXPECT_EQ(rowtrimmed(22), "  Location: X: 2");
  EXPECT_EQ(rowtrimmed(23), "            Y: -0.5");
  EXPECT_EQ(rowtrimmed(24), "            Z:");
  // All three colons stand in column 14, so each answer starts in column 16.
  EXPECT_EQ(curx(), 16);
  EXPECT_EQ(cury(), 24);
}

TEST(EditObj, LocationStoresAllThreeWords) {
  // The words are cut, not rounded. For 2 km one coarse step leaves 0.4, and 0.4 / 0.006 gives 66
  // fine steps, so the bytes are 66 and 1. For -0.5 it is 83 fine steps, negated as a 16-bit word:
  // 256 - 83 = 173, then 255. An empty line stores 0 and does not keep the old value.
  struct locationcase {
    std::vector<const char*> lines;
    unsigned char bytes[6];
    const char* row;
  } cases[] = {
      {{"2", "-0.5", "0"}, {66, 1, 173, 255, 0, 0}, "   Location  X: 2.00  Y:-0.50  Z: 0.00"},
      {{"0.7", "-2", "100"},
       {116, 0, 0xBE, 0xFE, 133, 62},
       "   Location  X: 0.70  Y:-2.00  Z:100.00"},
      {{"-100", "", "1.6"}, {123, 193, 0, 0, 0, 1}, "   Location  X:-100.00  Y: 0.00  Z: 1.60"},
      // out of range or not a number: asked again in place
      {{"100.5", "q", "-3", "-101", "+1", "0", "0"},
       {23, 0xFE, 0, 0, 0, 0},
       "   Location  X:-3.00  Y: 0.00  Z: 0.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    scriptedsession s;
    missiondata& current = s.mission;
    values f;
    unsigned char pos[6] = {1, 2, 3, 4, 5, 6};
    for (int i = 0; i < 6; ++i) f.pos[i] = pos[i];
    groupset m(current, 2, f);
    s.keys.line("1").type("++ ");
    for (const char* l : c.lines) s.keys.line(l);
    s.keys.press(key::esc);
    EXPECT_TRUE(run(s));
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(current.obj[0][objfield::objx + i], c.bytes[i]) << "byte " << objfield::objx + i;
    // The literal offsets are the six location bytes that the loop above reads from objx on. If
    // the record layout moves, they must move with it.
    m.unchangedbut(0, {58, 59, 60, 61, 62, 63});
    EXPECT_EQ(rowtrimmed(6), c.row);
    EXPECT_EQ(arrows(), std::vector<int>{}) << "Esc erased the arrow";
    EXPECT_EQ(s.keys.left(), 0u);
  }
}

TEST(EditObj, QuantityIsStoredAsTypedAndMinesShowSquared) {
  // The byte holds the number per side, and just the display squares it for mines: 5 is stored and
  // 25 shown. Mines accept up to 10 and other types up to 16, so 11 and 17 are asked again. An
  // empty line stores 0 here, whereas type, owner and layout keep their old value.
  struct quantitycase {
    int type, start;
    std::vector<const char*> lines;
    int stored;
    const char* shown;
  } cases[] = {
      {18, 2, {"5"}, 5, "25"}, {21, 2, {"11", "10"}, 10, "100"}, {19, 3, {""}, 0, "0"},
      {22, 7, {"0"}, 0, "0"},  {34, 7, {"17", "16"}, 16, "16"},  {49, 1, {"12"}, 12, "12"},
      {25, 1, {"1"}, 1, "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    scriptedsession s;
    missiondata& current = s.mission;
    values f;
    f.type = c.type;
    f.quantity = c.start;
    groupset m(current, 1, f);
    s.keys.line("1").type("+++ ");
    for (const char* l : c.lines) s.keys.line(l);
    s.keys.press(key::esc);
    EXPECT_TRUE(run(s));
    EXPECT_EQ(current.obj[0][objfield::quantity], c.stored);
    m.unchangedbut(0, {objfield::quantity});
    EXPECT_EQ(rowtrimmed(7), std::string("   Quantity: ") + c.shown);
  }
}

TEST(EditObj, QuantityPromptNamesMinesPerSide) {
  // Types 18 and 21 are the first and last mines; 17 and 22 lie just outside, so a range that is
  // off by one at either end shows.
  for (int type : {18, 21, 17, 22}) {
    SCOPED_TRACE(type);
    scriptedsession s;
    missiondata& current = s.mission;
    values f;
    f.type = type;
    groupset m(current, 1, f);
    s.keys.line("1").type("+++ ");
    EXPECT_FALSE(run(s));
    bool mine = type == 18 || type == 21;
    EXPECT_EQ(rowtrimmed(22), mine ? " # of Mines per side (5 = 25 mines):" : " # of objects:");
  }
}

TEST(EditObj, LayoutListAndPrompt) {
  scriptedsession s;
  missiondata& current = s.mission;
  groupset m(current, 1);
  // From item 1 the "-" wraps to item 5, which is the shortest way to the layout.
  s.keys.line("1").type("- ");
  EXPECT_FALSE(run(s));
  EXPECT_EQ(from(48, 15), "Object configuration");
  EXPECT_EQ(rowtrimmed(16), "");
  EXPECT_EQ(from(48, 17), "1. Flat");
  EXPECT_EQ(from(48, 18), "2. Flat on edge");
  EXPECT_EQ(from(48, 19), "3. Broadside facing");
  EXPECT_EQ(from(48, 20), "4. Scatter");
  EXPECT_EQ(rowtrimmed(22), " Configuration:");
  EXPECT_EQ(curx(), 17);
  EXPECT_EQ(cury(), 22);
}

TEST(EditObj, LayoutAnswerStoresMinusOne) {
  // The types cover the ends of the mine and asteroid ranges, where a layout has a name on the
  // screen. A stored 9 has none and survives an empty answer. With type 22 the answer 3 is stored
  // as 2 although row 8 goes on showing "None".
  struct layoutcase {
    int type, start;
    std::vector<const char*> lines;
    int stored;
    const char* shown;
  } cases[] = {
      {26, 2, {"1"}, 0, "Flat"},
      {33, 0, {"2"}, 1, "Flat on edge"},
      {18, 0, {"3"}, 2, "Broadside facing"},
      {21, 0, {"4"}, 3, "Scatter"},
      {30, 2, {"0"}, 2, "Broadside facing"},
      {26, 9, {""}, 9, "Unknown"},
      {26, 0, {"5", "4"}, 3, "Scatter"},
      {22, 0, {"3"}, 2, "None"},  // a buoy stores it too
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines.back());
    scriptedsession s;
    missiondata& current = s.mission;
    values f;
    f.type = c.type;
    f.layout = c.start;
    groupset m(current, 1, f);
    s.keys.line("1").type("- ");
    for (const char* l : c.lines) s.keys.line(l);
    s.keys.press(key::esc);
    EXPECT_TRUE(run(s));
    EXPECT_EQ(current.obj[0][objfield::layout], c.stored);
    m.unchangedbut(0, {objfield::layout});
    EXPECT_EQ(rowtrimmed(8), std::string("   Object Layout: ") + c.shown);
  }
}

TEST(EditObj, LayoutOfAPlanetIsKeptHiddenUntilItBecomesAnAsteroid) {
  scriptedsession s;
  missiondata& current = s.mission;
  values f;
  f.type = 34;  // "Rockworld"
  f.layout = 0;
  groupset m(current, 2, f);
  s.keys.line("2").type("- ").line("3").press(key::esc);
  EXPECT_TRUE(run(s));
  EXPECT_EQ(current.obj[1][objfield::layout], 2);
  EXPECT_EQ(rowtrimmed(8), "   Object Layout: None");

  // The arrow starts on item 1 again in a new run.
  s.keys.line("2").press(' ').line("9").press(key::esc);
  // This second run works on the same mission, so it starts with the layout byte 2 left by the
  // first. Answer 9 turns the type into 26, and the hidden layout then appears without being
  // entered again.
  EXPECT_TRUE(run(s));
  EXPECT_EQ(current.obj[1][objfield::objtype], 26);
  EXPECT_EQ(current.obj[1][objfield::layout], 2);
  EXPECT_EQ(rowtrimmed(8), "   Object Layout: Broadside facing");
  m.unchangedbut(1, {objfield::objtype, objfield::layout});
}

TEST(EditObj, SeveralItemsInOneRunGoToTheSameGroup) {
  scriptedsession s;
  missiondata& current = s.mission;
  groupset m(current, 3);
  // the arrow stays on item 2 after its dialogue; "." then moves to group 3
  s.keys.line("2").type("+ ").line("3").type(" ").line("4").type(". ").line("1");
  s.keys.press(key::esc);
  EXPECT_TRUE(run(s));
  // Group 2 was answered twice, first 3 and then 4, and the later answer must win: 4 is stored as
  // 3. Group 3 got answer 1, stored as 0.
  EXPECT_EQ(current.obj[1][objfield::owner], 3);
  EXPECT_EQ(current.obj[2][objfield::owner], 0);
  EXPECT_EQ(rowtrimmed(2), headingof(3));
  EXPECT_EQ(rowtrimmed(5), "   Owner:           Default");
  // unchangedbut() can excuse offsets in one group only. The owner of group 2 has already been
  // checked, so it is put back to its kept value before group 3 is named.
  current.obj[1][objfield::owner] = m.before[1][objfield::owner];
  m.unchangedbut(2, {objfield::owner});
}

TEST(EditObj, EscAsTheFirstKeyLeavesEverythingUnchanged) {
  scriptedsession s;
  missiondata& current = s.mission;
  groupset m(current, 3);
  s.keys.line("2").press(key::esc).type("not read");
  EXPECT_TRUE(run(s));
  // The eight characters of "not read" must remain, which shows that Esc ends the loop without
  // reading further.
  EXPECT_EQ(s.keys.left(), 8u);
  EXPECT_EQ(rowtrimmed(2), headingof(2));
  EXPECT_TRUE(arrows().empty());
  m.unchangedbut();
}

TEST(EditObj, KeysOutsideTheTableAreIgnored) {
  // The lower-case letters h, k, m and p matter here, because their capitals are accepted as arrow
  // keys. For the extended keys both codes have to be swallowed, or the second would be taken for
  // a key of its own.
  struct ignoredcase {
    const char* name;
    std::vector<int> keys;
  } cases[] = {
      {"q", {'q'}},
      {"letters", {'x', 'Q', 'a', 'h', 'k', 'm', 'p'}},
      {"digits and Backspace", {'1', '5', key::backspace, key::tab}},
      {"F10 scan code", {key::extended, scan::f10}},
      {"Home and End", {key::extended, scan::home, key::extended, scan::end}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scriptedsession s;
    missiondata& current = s.mission;
    groupset m(current, 2);
    s.keys.line("2");
    for (int k : c.keys) s.keys.press(k);
    EXPECT_FALSE(run(s)) << "the editor returned";
    EXPECT_EQ(arrows(), std::vector<int>{1});
    EXPECT_EQ(rowtrimmed(2), headingof(2));
    EXPECT_EQ(rowtrimmed(22), "") << "no dialogue opened";
    m.unchangedbut();
  }
}

TEST(EditObj, MainMenuItemEditObjectsRunsTheEditor) {
  {
    // With no groups the editor takes no key, so the single Esc is left for the menu. Had the
    // editor read it, the menu would still be waiting and returns() would give false.
    scriptedsession s;
    missiondata& current = s.mission;
    groupset m(current, 0);
    s.keys.type("+ ").press(key::esc);  // returns at once, then Esc leaves the menu
    EXPECT_TRUE(returns(s, mainmenu)) << "the menu did not return";
    EXPECT_EQ(s.keys.left(), 0u);
  }
  {
    scriptedsession s;
    missiondata& current = s.mission;
    groupset m(current, 2);
    // The first "+ " picks the editor in the menu and "2" answers its entry question; the second
    // "+ " opens the owner item, where 3 is stored as 2. Two Esc keys are needed, one to leave the
    // editor and one to leave the menu.
    s.keys.type("+ ").line("2").type("+ ").line("3").press(key::esc).press(key::esc);
    EXPECT_TRUE(returns(s, mainmenu)) << "the menu did not return";
    EXPECT_EQ(current.obj[1][objfield::owner], 2);
    m.unchangedbut(1, {objfield::owner});
  }
}
