// The ship group editor: the entry question, the item arrow with its wrap,
// group stepping, and every item prompt, checked on the screen and in the
// stored bytes of the records.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/mainmenu.h"
#include "console/console.h"
#include "console/scripted.h"
#include "editors/editgroup.h"
#include "editors/shipprompts.h"
#include "model/mission.h"
#include "runs.h"
#include "session.h"

using namespace zandrel;
namespace sf = zandrel::shipfield;

namespace {

// Whether the screen holds text at (col, row).
::testing::AssertionResult shows(int col, int row, const std::string& text) {
  // Columns and rows count from 1 and string offsets from 0, hence the col - 1. substr throws if
  // that offset lies past the end of the row, so col must fall within it.
  std::string there = rowtext(row).substr(col - 1, text.size());
  if (there == text) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << col << ", " << row << ") holds \"" << there << "\", not \"" << text << "\"";
}

// The item rows that show the arrow.
std::vector<int> arrows() {
  // Item n stands on screen row n + 3, so items 1 to 16 are looked for on rows 4 to 19. Returning
  // a list rather than a number lets a test catch an old arrow left standing beside the new one.
  std::vector<int> items;
  for (int item = 1; item <= 16; ++item)
    if (rowtext(item + 3).substr(0, 2) == "->") items.push_back(item);
  return items;
}

// An item row as the display wrote it, the arrow's two columns blanked.
std::string item(int row) {
  // The parameter is a screen row, not an item number: item 7 is read with item(10). Blanking the
  // arrow's columns lets one expected text serve whether or not the arrow stands there, and the
  // size check covers a row trimmed to fewer than two characters.
  std::string s = rowtrimmed(row);
  for (int i = 0; i < 2 && i < static_cast<int>(s.size()); ++i) s[i] = ' ';
  return s;
}

// The closing blank keeps the heading of group 1 from matching that of a group 10 or 12.
std::string headingof(int group) { return "   Ship Group " + std::to_string(group) + " "; }

// Back in the key loop after a prompt: the group shown again, and the key
// awaited at the end of the select prompt.
::testing::AssertionResult selecting(int group) {
  // The prompt is 25 characters long and a blank follows it, so the cursor rests in column 27. A
  // prompt still waiting for an answer leaves the cursor elsewhere, which is how a question too
  // many or too few is caught.
  if (curx() != 27 || cury() != 21)
    return ::testing::AssertionFailure()
           << "the cursor waits at (" << curx() << ", " << cury() << ")";
  if (rowtext(21).substr(0, 25) != "  Select item to change :")
    return ::testing::AssertionFailure() << "row 21 holds \"" << rowtrimmed(21) << "\"";
  if (rowtext(2).substr(0, headingof(group).size()) != headingof(group))
    return ::testing::AssertionFailure() << "row 2 holds \"" << rowtrimmed(2) << "\"";
  return ::testing::AssertionSuccess();
}

// Groups made from the template over records whose every byte differs from
// group to group, so a write to the wrong group or the wrong offset shows.
struct EditGroupTest : ::testing::Test {
  // The scripted keys, the console and the mission the editor works on. It must be declared before
  // current, which is bound to its mission as the members are initialised in order.
  scriptedsession session;
  missiondata& current = session.mission;
  // The records as keep() last copied them, which unchangedbut() compares against.
  std::vector<shiprecord> before;

  void SetUp() override { groups(3); }

  // Rebuilds all the records with n groups present and takes a new snapshot, so a table of cases
  // can call it to start each one afresh. n must not exceed shipslots, since the second loop
  // writes to the first n records.
  void groups(int n) {
    current.ships[0] = static_cast<unsigned char>(n);
    // The factor 29 is odd, so neighbouring bytes differ, and 13 sets the records apart: byte 0 is
    // 3 in group 1 and 16 in group 2, and byte 1 of group 1 is 32. The records past n keep this
    // pattern.
    for (int g = 0; g < shipslots; ++g)
      for (int i = 0; i < sf::size; ++i)
        current.buf[g][i] = static_cast<unsigned char>(i * 29 + g * 13 + 3);
    for (int g = 0; g < n; ++g) {
      for (int i = 0; i < sf::size; ++i) current.buf[g][i] = defaultship[i];
      std::string name = "Group " + std::to_string(g + 1);
      // Only the characters are copied, with no terminator; the rest of the field stays as the
      // template has it.
      std::memcpy(current.buf[g] + sf::designation, name.c_str(), name.size());
      // Group 1 gets 1 and the others 0. Any other values would be changed on entry and show up as
      // differences in tests that expect none.
      current.buf[g][sf::playership] = g == 0;  // as the editor's entry leaves them
      current.buf[g][sf::cargo + 15] = 'c';     // a high byte or a tail the prompts must not touch
      current.buf[g][sf::shipcount + 1] = 0x5A;
      current.buf[g][sf::order + 1] = 0xA5;
    }
    keep();
  }

  // A test that alters records after groups() must call this again before running the editor, or
  // its own preparation is reported as a change.
  void keep() {
    before.assign(shipslots, {});
    for (int g = 0; g < shipslots; ++g)
      for (int i = 0; i < sf::size; ++i) before[g][i] = current.buf[g][i];
  }

  // Every byte of every record is as kept, except the offsets named for group.
  void unchangedbut(int group = 0, const std::vector<int>& offsets = {}) const {
    // Groups count from 1 and records from 0. With the default group 0 the comparison is against
    // record -1, which matches nothing, so no byte is excused.
    for (int r = 0; r < shipslots; ++r)
      for (int i = 0; i < sf::size; ++i) {
        bool named =
            r == group - 1 && std::find(offsets.begin(), offsets.end(), i) != offsets.end();
        // A named byte is allowed to differ but not required to, so tests check the new value
        // separately.
        if (!named) {
          EXPECT_EQ(current.buf[r][i], before[r][i]) << "group " << r + 1 << " byte " << i;
        }
      }
  }

  // Words are stored low byte first: 0x42 followed by 0x01 reads as 0x0142. The result is
  // unsigned, so a negative coordinate is compared in its two's complement form.
  unsigned word(int group, int at) const {
    return current.buf[group - 1][at] | current.buf[group - 1][at + 1] << 8;
  }
  int byte(int group, int at) const { return current.buf[group - 1][at]; }

  // True when the editor returned by itself, false when the script ran out while it was still
  // waiting for a key. The false case leaves the screen as the user would see it at that moment,
  // which is what most tests then read.
  bool run() { return returns(session, editgroup); }

  // Opens group (0 for the empty answer) and chooses item from item 1.
  void open(int group, int item) {
    // This only queues keys; nothing happens until run(). The arrow starts on item 1, so item 4
    // takes three plus keys before the Enter.
    session.keys.line(group ? std::to_string(group) : "");
    for (int i = 1; i < item; ++i) session.keys.type("+");
    session.keys.press(key::enter);
  }
};

}  // namespace

TEST_F(EditGroupTest, NoShipGroupsReturnsAtOnce) {
  // The count is zero, yet the records still hold their byte pattern, so a stray write would be
  // seen.
  groups(0);
  moveto(1, 1);
  outwrite("main menu screen");
  session.keys.line("1").press(key::esc);
  EXPECT_TRUE(run());
  // The typed 1, the Enter that line() adds and the Esc make three keys, none of them consumed.
  EXPECT_EQ(session.keys.left(), 3u) << "a key was read";
  EXPECT_EQ(session.keys.frames, 0);
  EXPECT_EQ(rowtrimmed(1), "main menu screen");
  unchangedbut();
}

TEST_F(EditGroupTest, EntryQuestionStandsOverTheScreenBelow) {
  moveto(1, 1);
  outwrite("main menu screen");
  // With no keys queued the editor stops at its very first question, before it has drawn a group.
  EXPECT_FALSE(run());
  EXPECT_EQ(rowtrimmed(1), "main menu screen");
  EXPECT_EQ(rowtrimmed(24), " Which ship group? :");
  // The question is 20 characters long and a blank follows it, so the answer is typed from column
  // 22.
  EXPECT_EQ(curx(), 22);
}

// An empty answer and 0 both stand for group 1; the other numbers are taken as typed.
TEST_F(EditGroupTest, EntryOpensTheGroupAnswered) {
  const struct {
    const char* answer;
    int group;
  } cases[] = {{"", 1}, {"0", 1}, {"2", 2}, {"3", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // Clears what the previous case drew, so its heading or arrow cannot satisfy the checks of
    // this one.
    resetconsole();
    session.keys.line(c.answer);
    EXPECT_FALSE(run());
    EXPECT_EQ(rowtext(2).substr(0, headingof(c.group).size()), headingof(c.group));
    EXPECT_EQ(arrows(), std::vector<int>{1});
    EXPECT_EQ(rowtrimmed(21), "  Select item to change :");
  }
}

TEST_F(EditGroupTest, EntryRefusesGroupsThatAreNotThere) {
  // With three groups present, 4 and 9 are both refused and the question is asked again until 2 is
  // given. The empty key queue afterwards shows that the two refused answers were read and not
  // left over.
  session.keys.line("4").line("9").line("2");
  EXPECT_FALSE(run());
  EXPECT_EQ(session.keys.left(), 0u);
  EXPECT_EQ(rowtext(2).substr(0, headingof(2).size()), headingof(2));
}

// Entry sets the player's craft to 1 in group 1 when it is 0 and clears it in the other groups
// present, including those not opened. Records past the group count are left alone, so slot 4
// keeps its 6.
TEST_F(EditGroupTest, EntryKeepsThePlayerInTheFirstGroup) {
  current.buf[0][sf::playership] = 0;
  current.buf[1][sf::playership] = 4;
  current.buf[2][sf::playership] = 2;
  current.buf[3][sf::playership] = 6;  // a slot past the groups present
  session.keys.line("3");
  EXPECT_FALSE(run());
  EXPECT_EQ(byte(1, sf::playership), 1);
  EXPECT_EQ(byte(2, sf::playership), 0) << "group 2 was never shown";
  EXPECT_EQ(byte(3, sf::playership), 0);
  EXPECT_EQ(byte(4, sf::playership), 6);
}

// Each script runs after the entry answer; the arrow and the group shown are
// read back while the next key is awaited.
TEST_F(EditGroupTest, KeysMoveTheArrowAndStepThroughTheGroups) {
  // item and group are where the arrow and the heading should stand once the keys have been read.
  struct keycase {
    const char* name;
    std::vector<int> keys;  // 0 stands before a scan code as the keyboard sends it
    int item, group;
  };
  // An extended key arrives as a zero and then its scan code, and the arrow scan codes equal the
  // capitals H, P, K and M. That is why these letters typed alone act as arrows while their small
  // forms do nothing. In the mixed case two pluses reach item 3, the period shows group 2, another
  // plus reaches item 4 and the comma returns to group 1.
  const keycase cases[] = {
      {"nothing yet", {}, 1, 1},
      {"minus wraps from 1 to 16", {'-'}, 16, 1},
      {"up arrow", {key::extended, scan::up}, 16, 1},
      {"H alone acts as up", {'H'}, 16, 1},
      {"plus", {'+'}, 2, 1},
      {"down arrow", {key::extended, scan::down}, 2, 1},
      {"P alone acts as down", {'P', 'P'}, 3, 1},
      {"plus wraps from 16 to 1", {'-', '+'}, 1, 1},
      {"minus, minus", {'-', '-'}, 15, 1},
      {"comma wraps from the first group to the last", {','}, 1, 3},
      {"left arrow", {key::extended, scan::left}, 1, 3},
      {"K alone acts as left", {'K', 'K'}, 1, 2},
      {"period", {'.'}, 1, 2},
      {"right arrow", {key::extended, scan::right}, 1, 2},
      {"M alone acts as right; wraps from the last group to the first", {'M', 'M', 'M'}, 1, 1},
      {"the arrow stays on its item through group changes", {'+', '+', '.', '+', ','}, 4, 1},
      {"other keys are ignored", {'q', 'h', 'p', 'k', 'm', key::extended, scan::f1}, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetconsole();
    session.keys.line("1");
    for (int k : c.keys) session.keys.press(k);
    EXPECT_FALSE(run());
    EXPECT_EQ(session.keys.left(), 0u);
    EXPECT_EQ(arrows(), std::vector<int>{c.item});
    EXPECT_EQ(rowtext(2).substr(0, headingof(c.group).size()), headingof(c.group));
  }
  // Moving about must store nothing. One check after the loop is enough, since a change made by
  // any case would still be there.
  unchangedbut();
}

TEST_F(EditGroupTest, OneGroupStepsOntoItselfBothWays) {
  groups(1);
  const int stepkeys[] = {',', '.', 'K', 'M'};
  for (int k : stepkeys) {
    SCOPED_TRACE(k);
    resetconsole();
    // The plus moves the arrow off item 1 first, so a step that put it back to the start would be
    // noticed.
    session.keys.line("").type("+").press(k);
    EXPECT_FALSE(run());
    EXPECT_TRUE(selecting(1));
    EXPECT_EQ(arrows(), std::vector<int>{2});
  }
  unchangedbut();
}

TEST_F(EditGroupTest, EscReturnsAndLeavesTheRestOfTheKeys) {
  // The x is queued behind the Esc and must still be there afterwards, as it belongs to whatever
  // the caller reads next.
  session.keys.line("2").type("+.").press(key::esc).type("x");
  EXPECT_TRUE(run());
  EXPECT_EQ(session.keys.left(), 1u);
  unchangedbut();
}

TEST_F(EditGroupTest, EnterAndSpaceChooseTheItemUnderTheArrow) {
  for (int k : {key::enter, key::space}) {
    SCOPED_TRACE(k);
    resetconsole();
    // Six plus keys from item 1 reach item 7, whose prompt then shows that the key chose it.
    session.keys.line("2").type("++++++").press(k);
    EXPECT_FALSE(run());
    EXPECT_TRUE(shows(1, 22, "  Waves: ")) << "item 7";
  }
}

TEST_F(EditGroupTest, NamesKeepFifteenCharactersAndAnEmptyLineEmptiesThem) {
  open(2, 1);
  // The typed name has 19 characters. The first 15, "Red Leader Squa", are kept and the sixteenth
  // byte holds the terminator.
  session.keys.line("Red Leader Squadron");
  // The arrow is still on item 1 after the first prompt, so one plus reaches the cargo and the
  // next one the special cargo.
  session.keys.type("+").press(key::enter).line("");
  session.keys.type("+").press(key::enter).line("Gold bars");
  EXPECT_FALSE(run());
  const unsigned char name[16] = {'R', 'e', 'd', ' ', 'L', 'e', 'a', 'd',
                                  'e', 'r', ' ', 'S', 'q', 'u', 'a', 0};
  EXPECT_EQ(std::memcmp(current.buf[1] + sf::designation, name, 16), 0);
  // Byte 15 held the 'c' from groups(), so this also shows that an empty answer clears the field
  // to its end and not just its first byte.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(byte(2, sf::cargo + i), 0) << "cargo byte " << i;
  // The elements not listed are zero, so the comparison requires a cleared tail after the nine
  // characters as well.
  const unsigned char special[16] = {'G', 'o', 'l', 'd', ' ', 'b', 'a', 'r', 's'};
  EXPECT_EQ(std::memcmp(current.buf[1] + sf::specialcargo, special, 16), 0);
  // The special cargo waits for its craft.
  EXPECT_TRUE(shows(1, 22, "  Special: Gold bars"));
  EXPECT_TRUE(shows(1, 24, "  Applies to ship #: (1-3): "));
  EXPECT_EQ(curx(), 29);
}

TEST_F(EditGroupTest, SpecialCargoNamesItsCraft) {
  open(2, 3);
  // The template's group has three craft, so 4 and 0 are refused and asked again. The accepted 2
  // is stored counted from zero, as 1, and shown as (2).
  session.keys.line("Plans").line("4").line("0").line("2");
  EXPECT_FALSE(run());
  EXPECT_TRUE(selecting(2));
  unchangedbut(2, {sf::specialcargo, sf::specialcargo + 1, sf::specialcargo + 2,
                   sf::specialcargo + 3, sf::specialcargo + 4, sf::specialship});
  EXPECT_EQ(byte(2, sf::specialship), 1);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(current.buf[1] + sf::specialcargo)), "Plans");
  EXPECT_EQ(item(6), "   Special: (2)   Plans");
}

TEST_F(EditGroupTest, EmptySpecialCargoMarksNoCraftAndAsksNothingMore) {
  // Craft number 0 is the first craft, so the record starts out with a carrier and the change to
  // 17, the value for none, can be seen.
  current.buf[1][sf::specialship] = 0;
  current.buf[1][sf::specialcargo] = 'X';
  keep();
  open(2, 3);
  session.keys.line("");
  EXPECT_FALSE(run());
  EXPECT_TRUE(selecting(2));
  unchangedbut(2, {sf::specialship, sf::specialcargo});
  EXPECT_EQ(byte(2, sf::specialship), 17);
  EXPECT_EQ(byte(2, sf::specialcargo), 0);
  EXPECT_EQ(item(6), "   Special:");
}

// A loaded group of no craft: there is no craft to name, so none is asked for.
TEST_F(EditGroupTest, SpecialCargoOfAGroupWithoutCraftIsCarriedByNone) {
  // With a count of 0 no craft number could be accepted. The text is still stored, and the mark
  // for no craft goes with it.
  current.buf[1][sf::shipcount] = 0;
  current.buf[1][sf::specialship] = 0;
  keep();
  open(2, 3);
  session.keys.line("Plans");
  EXPECT_FALSE(run());
  EXPECT_TRUE(selecting(2));
  EXPECT_EQ(byte(2, sf::specialship), 17);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(current.buf[1] + sf::specialcargo)), "Plans");
}

TEST_F(EditGroupTest, FirstGroupCountAsksForThePlayersCraftAndTheFormation) {
  open(1, 4);
  // Three of the answers are refused: 17 is above the limit of 16 craft, 6 is above the 5 craft
  // just given, and 13 is above the twelve formations. The player's craft is stored as typed, 3,
  // while the formation is stored counted from zero, so 2 becomes 1.
  session.keys.line("17").line("5").line("6").line("3").line("13").line("2");
  EXPECT_FALSE(run());
  EXPECT_TRUE(selecting(1));
  unchangedbut(1, {sf::shipcount, sf::playership, sf::formation});
  EXPECT_EQ(byte(1, sf::shipcount), 5);
  EXPECT_EQ(byte(1, sf::shipcount + 1), 0x5A) << "the high byte is not touched";
  EXPECT_EQ(byte(1, sf::playership), 3);
  EXPECT_EQ(byte(1, sf::formation), 1);
  EXPECT_EQ(item(7), "   Ships: 5 (#3) in Finger-Four formation");
}

TEST_F(EditGroupTest, FormationBoxListsTheTwelveFormations) {
  open(1, 4);
  // No answer is given for the formation, so the box and the two answered lines are still on the
  // screen.
  session.keys.line("5").line("3");
  EXPECT_FALSE(run());
  EXPECT_TRUE(shows(1, 22, "  Ships in group: 5"));
  EXPECT_TRUE(shows(1, 23, "  Your ship is #: 3"));
  // These two cells are opposite corners and fix the box at columns 46 to 75 and rows 8 to 21. Its
  // title shares the top edge, and the twelve formations fill rows 9 to 20.
  EXPECT_EQ(thescreen().at(46, 8).ch, 218);
  EXPECT_EQ(thescreen().at(75, 21).ch, 217);
  EXPECT_TRUE(shows(48, 8, "Formations"));
  EXPECT_TRUE(shows(48, 9, "1. Diamond formation"));
  EXPECT_TRUE(shows(48, 20, "12. Spiral formation"));
  EXPECT_TRUE(shows(1, 24, "  Formation: "));
  EXPECT_EQ(curx(), 14);
}

TEST_F(EditGroupTest, OneCraftInTheFirstGroupIsThePlayersAndHasNoFormation) {
  for (const char* mine : {"", "1"}) {
    SCOPED_TRACE(mine);
    groups(3);
    // The player's craft starts as 2, so that storing 1 is a visible change.
    current.buf[0][sf::playership] = 2;
    keep();
    resetconsole();
    open(1, 4);
    // With a count of 1 the answer 2 is refused, and either an empty line or 1 then gives craft 1.
    // A formation question would leave the cursor away from the select prompt and fail
    // selecting().
    session.keys.line("1").line("2").line(mine);
    EXPECT_FALSE(run());
    EXPECT_TRUE(selecting(1));
    unchangedbut(1, {sf::shipcount, sf::playership});
    EXPECT_EQ(byte(1, sf::shipcount), 1);
    EXPECT_EQ(byte(1, sf::playership), 1);
  }
}

// The prompt itself stores craft 1 for 0, before any display could mend it.
TEST_F(EditGroupTest, PlayersCraftZeroStoresCraftOne) {
  current.buf[0][sf::playership] = 2;
  session.keys.line("4").line("").line("");
  // Called directly, without the editor around it; the second argument is the record's index from
  // zero, so this is group 1. The three answers are the count, the player's craft and the
  // formation.
  askships(current, 0);
  EXPECT_EQ(session.keys.left(), 0u);
  EXPECT_EQ(byte(1, sf::shipcount), 4);
  EXPECT_EQ(byte(1, sf::playership), 1);
  // The empty answer kept the formation that groups() copied from the template.
  EXPECT_EQ(byte(1, sf::formation), 4);
}

TEST_F(EditGroupTest, OtherGroupsAreAskedNoPlayersCraftAndZeroKeepsTheFormation) {
  open(3, 4);
  // Two answers are enough here: 16, the largest count accepted, and an empty line for the
  // formation. A question about the player's craft would have taken the second one and left the
  // formation waiting.
  session.keys.line("16").line("");
  EXPECT_FALSE(run());
  EXPECT_TRUE(selecting(3));
  unchangedbut(3, {sf::shipcount});
  EXPECT_EQ(byte(3, sf::shipcount), 16);
}

TEST_F(EditGroupTest, NoCountChangesNothingAndAsksNothingMore) {
  for (const char* answer : {"", "0"}) {
    SCOPED_TRACE(answer);
    resetconsole();
    open(1, 4);
    session.keys.line(answer);
    EXPECT_FALSE(run());
    EXPECT_TRUE(selecting(1));
    // The arrow is still on the ships item, so giving no count ends the prompt without moving it.
    EXPECT_EQ(arrows(), std::vector<int>{4});
    unchangedbut();
  }
}

// Each script answers the prompt of one item of group 2; where 0 keeps, the
// field is unchanged, and every other byte of every record is unchanged.
TEST_F(EditGroupTest, ListPromptsStoreTheirCodes) {
  // lines are the answers in the order they are asked, row is the screen row of the item, and
  // shows is its text once the group has been drawn again.
  struct promptcase {
    const char* name;
    int item;
    std::vector<const char*> lines;
    std::vector<std::pair<int, int>> stored;  // offset, byte; the rest unchanged
    int row;
    const char* shows;
  };
  // Many scripts begin with a number just past the last choice, which must be refused and asked
  // again. Side, handicap, level, colour and goal are stored counted from zero: side 4 becomes 3
  // and goal 17 becomes 16. Type, waves and docking time are stored as typed, so 17, 30 and 20
  // stay as they are.
  const promptcase cases[] = {
      {"side", 5, {"5", "4"}, {{sf::side, 3}}, 8, "   Side: Freelance"},
      {"side 0 keeps", 5, {""}, {}, 8, "   Side: Imperial"},
      {"type is stored as chosen",
       6,
       {"18", "17", "3"},
       {{sf::crafttype, 17}, {sf::cripple, 2}},
       9,
       "   Type: Advanced TIE  w/ half Missles"},
      {"type 0 keeps, the handicap is still asked",
       6,
       {"", "4"},
       {{sf::cripple, 3}},
       9,
       "   Type: TIE Fighter  w/o Shields"},
      {"type and handicap kept", 6, {"0", "0"}, {}, 9, "   Type: TIE Fighter"},
      {"waves", 7, {"31", "30"}, {{sf::waves, 30}}, 10, "   Waves: 30"},
      {"level", 8, {"6", "1"}, {{sf::level, 0}}, 11, "   Level: Novice"},
      {"level 0 keeps", 8, {""}, {}, 11, "   Level: Top Ace"},
      {"colour and docking time",
       14,
       {"4", "3", "21", "20"},
       {{sf::color, 2}, {sf::speeddock, 20}},
       17,
       "   Color: Blue    Docking Duration: 20 min"},
      {"colour and docking time kept",
       14,
       {"", ""},
       {},
       17,
       "   Color: Red     Docking Duration: 9 min"},
      {"goal", 16, {"18", "17"}, {{sf::goal, 16}}, 19, "   Mission: Arrive"},
      {"goal 0 keeps", 16, {""}, {}, 19, "   Mission: None"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    groups(3);
    resetconsole();
    open(2, c.item);
    for (const char* l : c.lines) session.keys.line(l);
    EXPECT_FALSE(run());
    EXPECT_TRUE(selecting(2));
    EXPECT_EQ(arrows(), std::vector<int>{c.item});
    // Only the offsets the case lists are excused, so a field that 0 should keep is still compared
    // with its old value.
    std::vector<int> offsets;
    for (auto [at, value] : c.stored) {
      EXPECT_EQ(byte(2, at), value) << "byte " << at;
      offsets.push_back(at);
    }
    unchangedbut(2, offsets);
    EXPECT_EQ(item(c.row), c.shows);
  }
}

TEST_F(EditGroupTest, EmptyWavesStoresNoWaves) {
  // Waves differ from the list prompts in that an empty answer is stored as 0 and does not keep
  // the old value. Starting from 5 makes that visible.
  current.buf[1][sf::waves] = 5;
  keep();
  open(2, 7);
  session.keys.line("");
  EXPECT_FALSE(run());
  unchangedbut(2, {sf::waves});
  EXPECT_EQ(byte(2, sf::waves), 0);
}

TEST_F(EditGroupTest, FirstGroupIsAskedItsInitialSpeed) {
  // An answer n is stored as n - 1 and shown as n times ten percent: 5 gives code 4 and 50%.
  // Answer 1 gives code 0, which is shown as 100%, the same as code 9. An empty answer keeps the 7
  // set below, shown as 80%.
  const struct {
    const char* answer;
    int code;
    const char* shows;
  } cases[] = {
      {"1", 0, "100%"}, {"2", 1, "20%"}, {"10", 9, "100%"}, {"5", 4, "50%"}, {"", 7, "80%"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    groups(3);
    current.buf[0][sf::speeddock] = 7;
    keep();
    resetconsole();
    open(1, 14);
    // Colour 2 is stored as 1, and 11 is refused as a speed before the case's own answer is read.
    session.keys.line("2").line("11").line(c.answer);
    EXPECT_FALSE(run());
    EXPECT_TRUE(selecting(1));
    unchangedbut(1, {sf::color, sf::speeddock});
    EXPECT_EQ(byte(1, sf::color), 1);
    EXPECT_EQ(byte(1, sf::speeddock), c.code);
    EXPECT_EQ(item(17), std::string("   Color: Yellow  Initial Speed: ") + c.shows);
  }
}

TEST_F(EditGroupTest, SpeedPromptShowsItsPercentSign) {
  open(1, 14);
  // The empty answer keeps the colour and moves on to the speed prompt, which is left waiting.
  session.keys.line("");
  EXPECT_FALSE(run());
  EXPECT_TRUE(shows(1, 22, " Enter color (1.Red, 2.Yellow, 3.Blue): "));
  EXPECT_TRUE(shows(1, 23, " Enter Initial Speed 20-100% (2-10): "));
  // The speed prompt is 37 characters long with its closing blank, and the percent sign is one of
  // them, so a lost or doubled sign would also move the cursor.
  EXPECT_EQ(curx(), 38);
}

// The prompts whose lines the redrawn group or a later prompt covers: each
// read while it waits for its answer, the text standing just before the
// cursor (and the line above it where the prompt has two).
TEST_F(EditGroupTest, LinePromptsShowTheirTexts) {
  // answers carry the script past the earlier prompts of the same item; for the second target they
  // are an order and a first target.
  struct promptcase {
    int group, item;
    std::vector<std::string> answers;  // to the prompts before this one
    const char* above;                 // how the row above the cursor's begins, or null
    const char* text;
  };
  const promptcase cases[] = {
      {2, 1, {}, nullptr, "  Designation: "},
      {2, 2, {}, nullptr, "  Cargo: "},
      {2, 5, {}, nullptr, "  Side 1.Default, 2.Alliance, 3.Imperial, 4.Freelance : "},
      {2, 6, {"1"}, "  Cripple:", "  (1.None, 2.No Msl, 3.Half Msl, 4.No Shld): "},
      {2, 14, {"1"}, nullptr, " Enter Docking Duration (minutes): "},
      {2, 15, {"1"}, nullptr, " Target Group (0 for no target): "},
      {2, 15, {"1", "2"}, nullptr, " Second Target (0 for no target): "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    resetconsole();
    open(c.group, c.item);
    for (const auto& a : c.answers) session.keys.line(a);
    EXPECT_FALSE(run());
    // Takes the row up to the cursor, so the prompt is found wherever on the row it begins. This
    // local string hides the fixture's snapshot of the same name inside the loop.
    std::string before = rowtext(cury()).substr(0, curx() - 1);
    EXPECT_TRUE(before.ends_with(c.text)) << "the cursor's row holds \"" << before << "\"";
    if (c.above) {
      EXPECT_EQ(rowtext(cury() - 1).substr(0, std::strlen(c.above)), c.above);
    }
  }
}

// No answers are given, so each box is read while its prompt waits. The first and last entries are
// checked in their places, which also fixes the spacing between them.
TEST_F(EditGroupTest, SelectionBoxesListTheirChoices) {
  struct boxcase {
    const char* name;
    int item;
    std::vector<std::pair<std::pair<int, int>, const char*>> texts;  // (col, row), text
    int col, row;                                                    // where the answer is typed
  };
  // The orders stand in two columns of sixteen: 1 to 16 on rows 5 to 20, and 17 to 32 beside them
  // on the same rows. The other lists run down a single column.
  const boxcase cases[] = {
      {"ship types",
       6,
       {{{50, 5}, "Ship Types"},
        {{50, 6}, "1. X-wing"},
        {{50, 22}, "17. Advanced TIE"},
        {{1, 22}, "  Ship Type: "}},
       14,
       22},
      {"skill levels",
       8,
       {{{44, 15}, "Pilot skill level"},
        {{44, 16}, "1. Novice"},
        {{44, 17}, "2. Officer"},
        {{44, 18}, "3. Veteran"},
        {{44, 19}, "4. Ace"},
        {{44, 20}, "5. Top Ace"},
        {{1, 22}, " Level: "}},
       9,
       22},
      {"orders",
       15,
       {{{45, 3}, "Command Directives:"},
        {{32, 5}, " 1. Inactive"},
        {{32, 20}, " 16. Swap cargo"},
        {{56, 5}, "17. Capture craft"},
        {{56, 20}, "32. Await docking craft"},
        {{1, 22}, "  Orders: "}},
       11,
       22},
      {"goals",
       16,
       {{{50, 5}, "Mission requires ship to:"},
        {{50, 6}, "1. None"},
        {{50, 15}, "10. Be Destroyed 50%"},
        {{50, 22}, "17. Arrive"},
        {{1, 22}, "  Requirement: "}},
       16,
       22},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetconsole();
    open(2, c.item);
    EXPECT_FALSE(run());
    for (const auto& [at, text] : c.texts) EXPECT_TRUE(shows(at.first, at.second, text));
    EXPECT_EQ(curx(), c.col);
    EXPECT_EQ(cury(), c.row);
  }
}

TEST_F(EditGroupTest, OrdersAskForTargetsExceptRendezvousAndDisabled) {
  // lines are the answers for the order and its targets; the other fields are the stored values
  // and the item's text expected afterwards.
  struct ordercase {
    const char* name;
    std::vector<const char*> lines;
    int order;
    unsigned target1, target2;
    const char* shows;
  };
  // Orders and targets are stored counted from zero, and 0xFFFF means no target. In the first case
  // 5 becomes order 4, target 4 is refused because there are three groups, and 2 and 3 become 1
  // and 2. A first target of 0 clears the second without asking for it. In the last case the
  // second target 0x0201 is shown as 2, so only its low byte counts on the screen.
  const ordercase cases[] = {
      {"two targets",
       {"5", "4", "2", "3"},
       4,
       0x0001,
       0x0002,
       "   Command: Patrol2; then hold -> 2 -> 3"},
      {"one target", {"33", "7", "1", "0"}, 6, 0x0000, 0xFFFF, "   Command: Fly Close Escort -> 1"},
      {"first target 0 clears both",
       {"5", ""},
       4,
       0xFFFF,
       0xFFFF,
       "   Command: Patrol2; then hold"},
      {"rendezvous asks no target", {"12"}, 11, 0xFFFF, 0xFFFF, "   Command: Go to Rendezvous"},
      {"disabled asks no target", {"13"}, 12, 0xFFFF, 0xFFFF, "   Command: Disabled"},
      {"0 keeps the order and its targets",
       {"0"},
       9,
       0x0000,
       0x0201,
       "   Command: Patrol for Craft -> 1 -> 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    groups(3);
    // An order with two targets is already there, so each case shows whether the old targets were
    // replaced, cleared or kept.
    current.buf[1][sf::order] = 9;
    current.buf[1][sf::target1] = 0;
    current.buf[1][sf::target1 + 1] = 0;
    current.buf[1][sf::target2] = 1;
    current.buf[1][sf::target2 + 1] = 2;  // a high byte a loaded file may hold
    keep();
    resetconsole();
    open(2, 15);
    for (const char* l : c.lines) session.keys.line(l);
    EXPECT_FALSE(run());
    EXPECT_TRUE(selecting(2));
    // These bytes may change in some of the cases; their exact values are checked just below.
    unchangedbut(2, {sf::order, sf::target1, sf::target1 + 1, sf::target2, sf::target2 + 1});
    EXPECT_EQ(byte(2, sf::order), c.order);
    EXPECT_EQ(byte(2, sf::order + 1), 0xA5);
    EXPECT_EQ(word(2, sf::target1), c.target1);
    EXPECT_EQ(word(2, sf::target2), c.target2);
    EXPECT_EQ(item(18), c.shows);
  }
}

TEST_F(EditGroupTest, LocationIsTypedInKilometres) {
  // Position 1 starts out not in use, so a prompt that marked it as used would be noticed.
  current.buf[1][sf::at(sf::posused, 1)] = 0;
  keep();
  open(2, 9);
  // A coordinate is stored as a signed 16-bit word: 2 becomes 322, which is 0x0142, and -2 becomes
  // -322, which is 0xFEBE. An empty answer is zero.
  session.keys.line("2").line("-2").line("");
  EXPECT_FALSE(run());
  EXPECT_TRUE(selecting(2));
  unchangedbut(2, {sf::at(sf::xpos, 1), sf::at(sf::xpos, 1) + 1, sf::at(sf::ypos, 1),
                   sf::at(sf::ypos, 1) + 1, sf::at(sf::zpos, 1), sf::at(sf::zpos, 1) + 1});
  EXPECT_EQ(word(2, sf::at(sf::xpos, 1)), 0x0142u);
  EXPECT_EQ(word(2, sf::at(sf::ypos, 1)), 0xFEBEu);
  EXPECT_EQ(word(2, sf::at(sf::zpos, 1)), 0u);
  EXPECT_EQ(byte(2, sf::at(sf::posused, 1)), 0) << "the in-use word is not touched";
  EXPECT_EQ(item(12), "   Location  X: 2.00 Y:-2.00 Z: 0.00");
}

TEST_F(EditGroupTest, CoordinatesOutOfRangeAreAskedAgainInPlace) {
  open(2, 9);
  // 100.5 and -101 lie outside the range, while -100 is still inside it. The X answers overwrite
  // one another from the same column without erasing: "100.5" becomes "-1015" and then "1.615",
  // although the value taken is 1.6.
  session.keys.line("100.5").line("-101").line("1.6").line("-100");
  EXPECT_FALSE(run());
  // Z is still being asked; each refused X was typed over from the same place.
  EXPECT_TRUE(shows(1, 22, "  Location  X: 1.615 "));
  EXPECT_TRUE(shows(23, 22, " Y: -100 "));
  EXPECT_TRUE(shows(34, 22, " Z: "));
  EXPECT_EQ(curx(), 38);
  EXPECT_EQ(session.keys.left(), 0u);

  resetconsole();
  groups(3);
  open(2, 9);
  // The same script with a Z answer added, so that the prompt finishes. Both limits are accepted:
  // -100 is stored as -16005, or 0xC17B, and 100 as 16005, or 0x3E85.
  session.keys.line("100.5").line("-101").line("1.6").line("-100").line("100");
  EXPECT_FALSE(run());
  EXPECT_TRUE(selecting(2));
  EXPECT_EQ(word(2, sf::at(sf::xpos, 1)), 0x0100u);
  EXPECT_EQ(word(2, sf::at(sf::ypos, 1)), 0xC17Bu);
  EXPECT_EQ(word(2, sf::at(sf::zpos, 1)), 0x3E85u);
}

TEST_F(EditGroupTest, OneDestinationTakesTheSecondOutOfUse) {
  // Six different bytes go into the coordinates of position 3, the second destination, so that any
  // write to them shows. The three axes stand 14 bytes apart within the record.
  const unsigned char third[6] = {1, 2, 3, 4, 5, 6};
  for (int a = 0; a < 3; ++a) {
    current.buf[1][sf::at(sf::xpos + 14 * a, 3)] = third[2 * a];
    current.buf[1][sf::at(sf::xpos + 14 * a, 3) + 1] = third[2 * a + 1];
  }
  // The two marks start as the opposite of what is expected, so both have to be written: position
  // 2 comes into use and position 3 goes out of it.
  current.buf[1][sf::at(sf::posused, 2)] = 0;
  current.buf[1][sf::at(sf::posused, 3)] = 1;
  keep();
  open(2, 10);
  session.keys.line("2").line("").line("-2").type("n");
  EXPECT_FALSE(run());
  EXPECT_TRUE(selecting(2));
  // The coordinates of position 3 are not in this list: answering no only clears its mark and
  // leaves the old numbers in place.
  unchangedbut(2, {sf::at(sf::xpos, 2), sf::at(sf::xpos, 2) + 1, sf::at(sf::ypos, 2),
                   sf::at(sf::ypos, 2) + 1, sf::at(sf::zpos, 2), sf::at(sf::zpos, 2) + 1,
                   sf::at(sf::posused, 2), sf::at(sf::posused, 3)});
  EXPECT_EQ(word(2, sf::at(sf::xpos, 2)), 0x0142u);
  EXPECT_EQ(word(2, sf::at(sf::ypos, 2)), 0u);
  EXPECT_EQ(word(2, sf::at(sf::zpos, 2)), 0xFEBEu);
  EXPECT_EQ(byte(2, sf::at(sf::posused, 2)), 1);
  EXPECT_EQ(byte(2, sf::at(sf::posused, 3)), 0);
  EXPECT_EQ(item(13), "   Dest:     X: 2.00 Y: 0.00 Z:-2.00");
}

TEST_F(EditGroupTest, AnotherDestinationIsAskedOnYes) {
  open(2, 10);
  // The script stops after the second destination's X, so both destinations and the question
  // between them can be read on the screen.
  session.keys.line("1").line("1").line("1").type("Y").line("-0.5");
  EXPECT_FALSE(run());
  EXPECT_TRUE(shows(1, 22, "  Destination  X: 1 "));
  EXPECT_TRUE(shows(26, 22, " Y: 1 "));
  EXPECT_TRUE(shows(37, 22, " Z: 1 "));
  EXPECT_TRUE(shows(1, 23, "  Another? "));
  EXPECT_TRUE(shows(1, 24, "  Destination 2  X: -0.5 "));
  EXPECT_TRUE(shows(28, 24, " Y: "));
  EXPECT_EQ(curx(), 32);

  resetconsole();
  groups(3);
  open(2, 10);
  // A small y is accepted as well as the capital used above. The second destination is stored in
  // position 3: -0.5 becomes -83, or 0xFFAD, and 0.7 becomes 116, or 0x0074.
  session.keys.line("1").line("1").line("1").type("y").line("-0.5").line("0.7").line("");
  EXPECT_FALSE(run());
  EXPECT_TRUE(selecting(2));
  EXPECT_EQ(byte(2, sf::at(sf::posused, 2)), 1);
  EXPECT_EQ(byte(2, sf::at(sf::posused, 3)), 1);
  EXPECT_EQ(word(2, sf::at(sf::xpos, 3)), 0xFFADu);
  EXPECT_EQ(word(2, sf::at(sf::ypos, 3)), 0x0074u);
  EXPECT_EQ(word(2, sf::at(sf::zpos, 3)), 0u);
}

// An arrow key at "Another?" answers no with its zero byte; its scan code
// then reaches the key loop and moves the arrow.
TEST_F(EditGroupTest, ExtendedKeyAtAnotherAnswersNoAndThenActs) {
  current.buf[1][sf::at(sf::posused, 3)] = 1;
  open(2, 10);
  // The zero is taken as the answer, and the scan code left behind has the value of a capital H,
  // so the arrow goes up from item 10 to item 9.
  session.keys.line("").line("").line("").extended(scan::up);
  EXPECT_FALSE(run());
  EXPECT_TRUE(selecting(2));
  EXPECT_EQ(byte(2, sf::at(sf::posused, 3)), 0);
  EXPECT_EQ(arrows(), std::vector<int>{9});
}

TEST_F(EditGroupTest, ArrivalTimeIsTypedInMinutesAndSeconds) {
  // A time of zero is stored as 0 and shown as Initial. The others fit 20 plus the total seconds
  // divided by six: 1:30 is 90 seconds, so 15 + 20 = 35, and 23:30 is 1410 seconds, so 235 + 20 =
  // 255, the most a byte can hold.
  const struct {
    const char* minutes;
    const char* seconds;
    int code;
    const char* shows;
  } cases[] = {
      {"1", "30", 35, "1 min, 30 sec"},    {"0", "0", 0, "Initial"},      {"", "", 0, "Initial"},
      {"23", "30", 255, "23 min, 30 sec"}, {"", "6", 21, "0 min, 6 sec"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.minutes) + " min " + c.seconds + " sec");
    groups(3);
    // A time that no case expects, so that a stored zero is seen to be a change.
    current.buf[1][sf::arrivetime] = 50;
    keep();
    resetconsole();
    open(2, 11);
    // 101 minutes and 100 seconds are refused, and each question is then asked again for the
    // case's own answer.
    session.keys.line("101").line(c.minutes).line("100").line(c.seconds);
    EXPECT_FALSE(run());
    EXPECT_TRUE(selecting(2));
    unchangedbut(2, {sf::arrivetime});
    EXPECT_EQ(byte(2, sf::arrivetime), c.code);
    EXPECT_EQ(item(14), std::string("   Arrival time: ") + c.shows);
  }
}

TEST_F(EditGroupTest, ArrivalSecondsStandUnderTheMinutes) {
  open(2, 11);
  session.keys.line("1");
  EXPECT_FALSE(run());
  EXPECT_TRUE(shows(1, 22, "  Enter mission at Min: 1"));
  EXPECT_EQ(rowtrimmed(23), "                   Sec:");
  // Both answers begin in column 25, one directly under the other.
  EXPECT_EQ(curx(), 25);
}

TEST_F(EditGroupTest, ArriveAfterShipZeroArrivesNormally) {
  // The group starts out arriving after ship 1 with condition 2, so clearing both fields can be
  // seen.
  current.buf[1][sf::arriveafter] = 0;
  current.buf[1][sf::arriveafter + 1] = 0;
  current.buf[1][sf::arrivecond] = 2;
  keep();
  open(2, 12);
  // 4 is refused, as there are three groups. The 0 stores 0xFFFF for no ship and resets the
  // condition to 0, without asking for one.
  session.keys.line("4").line("0");
  EXPECT_FALSE(run());
  EXPECT_TRUE(selecting(2));
  unchangedbut(2, {sf::arriveafter, sf::arriveafter + 1, sf::arrivecond});
  EXPECT_EQ(word(2, sf::arriveafter), 0xFFFFu);
  EXPECT_EQ(byte(2, sf::arrivecond), 0);
  EXPECT_EQ(item(15), "   Arrive:       Normal");
}

TEST_F(EditGroupTest, ArriveAfterShipTwoWhenDestroyed) {
  open(3, 12);
  // Only the ship is answered, so the condition box stays up to be read.
  session.keys.line("2");
  EXPECT_FALSE(run());
  EXPECT_TRUE(shows(1, 21, " Arrive after ship (0 aborts): 2"));
  EXPECT_EQ(thescreen().at(43, 14).ch, 218);
  EXPECT_TRUE(shows(45, 14, "Arrive after ship 2:"));
  const char* conditions[] = {"1. Arrives", "2. Destroyed",  "3. Engages enemy",
                              "4. Boarded", "5. Identified", "6. Disabled"};
  // The six conditions follow the box's title on rows 15 to 20.
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(shows(45, 15 + i, conditions[i]));
  EXPECT_EQ(thescreen().at(67, 21).ch, 217);
  EXPECT_EQ(rowtrimmed(22), "  Note: After condition is met, ship will arrive after Arrival time.");
  EXPECT_EQ(rowtrimmed(23), "  Condition:");

  resetconsole();
  open(3, 12);
  // The conditions run from 1 to 6, so 0 and 7 are refused. The condition is stored as typed,
  // since 0 already means a normal arrival, while the ship is stored counted from zero, so 2
  // becomes 1.
  session.keys.line("2").line("0").line("7").line("2");
  EXPECT_FALSE(run());
  EXPECT_TRUE(selecting(3));
  unchangedbut(3, {sf::arriveafter, sf::arriveafter + 1, sf::arrivecond});
  EXPECT_EQ(word(3, sf::arriveafter), 0x0001u);
  EXPECT_EQ(byte(3, sf::arrivecond), 2);
  EXPECT_EQ(item(15), "   Arrive:       After ship 2 destroyed");
}

TEST_F(EditGroupTest, NoMothershipMeansHyperspaceBothWays) {
  // The group starts out with ship 1 as its mothership for both arrival and departure, so all
  // three fields have to change.
  current.buf[1][sf::mothership] = 0;
  current.buf[1][sf::mothership + 1] = 0;
  current.buf[1][sf::warpin] = 0;
  current.buf[1][sf::warpout] = 0;
  keep();
  open(2, 13);
  // 0 stores 0xFFFF and sets both hyperspace marks at once; neither of the two questions is asked.
  session.keys.line("0");
  EXPECT_FALSE(run());
  EXPECT_TRUE(selecting(2));
  unchangedbut(2, {sf::mothership, sf::mothership + 1, sf::warpin, sf::warpout});
  EXPECT_EQ(word(2, sf::mothership), 0xFFFFu);
  EXPECT_EQ(byte(2, sf::warpin), 1);
  EXPECT_EQ(byte(2, sf::warpout), 1);
  EXPECT_EQ(item(16), "   Mothership:   None, Warp-In, Warp-Out");
}

TEST_F(EditGroupTest, MothershipThreeInByMothershipOutByHyperspace) {
  open(2, 13);
  // 4 is refused and 3 is stored as 2. The m stores 0 for arrival by mothership, and Enter alone
  // counts as hyperspace and stores 1 for the departure.
  session.keys.line("4").line("3").type("m").press(key::enter);
  EXPECT_FALSE(run());
  EXPECT_TRUE(selecting(2));
  unchangedbut(2, {sf::mothership, sf::mothership + 1, sf::warpin, sf::warpout});
  EXPECT_EQ(word(2, sf::mothership), 0x0002u);
  EXPECT_EQ(byte(2, sf::warpin), 0);
  EXPECT_EQ(byte(2, sf::warpout), 1);
  EXPECT_EQ(item(16), "   Mothership:   Ship 3, Warp-Out");
}

// Refused keys are echoed and then typed over at the same place.
TEST_F(EditGroupTest, MothershipQuestionsTakeOnlyTheirFiveAnswers) {
  open(2, 13);
  // The x is refused and M typed over it. The q is refused at the second question and stays on the
  // screen, with the cursor back on top of it in column 47.
  session.keys.line("1").type("xM").type("q");
  EXPECT_FALSE(run());
  EXPECT_TRUE(shows(1, 22, "  Mothership (0 for none): 1"));
  EXPECT_EQ(rowtrimmed(23), "  Arrive via Mothership or Hyperspace? (m,h): M");
  EXPECT_EQ(rowtrimmed(24), "  Depart via Mothership or Hyperspace? (m,h): q");
  EXPECT_EQ(curx(), 47);

  // The answers taken are m and h in either case, and Enter, which means hyperspace. In "a\r1H"
  // the a and the 1 are refused, so Enter and H give 1 and 1; in "zhqwm" only the h and the m
  // count, giving 1 and 0.
  const struct {
    const char* keys;
    int warpin, warpout;
  } cases[] = {{"Hh", 1, 1}, {"mM", 0, 0}, {"a\r1H", 1, 1}, {"zhqwm", 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    groups(3);
    resetconsole();
    open(2, 13);
    session.keys.line("1").type(c.keys);
    EXPECT_FALSE(run());
    EXPECT_TRUE(selecting(2));
    EXPECT_EQ(word(2, sf::mothership), 0u);
    EXPECT_EQ(byte(2, sf::warpin), c.warpin);
    EXPECT_EQ(byte(2, sf::warpout), c.warpout);
  }
}

TEST_F(EditGroupTest, PromptsReachTheGroupShownAfterStepping) {
  // Opens group 3, and the period wraps round to group 1 before item 7 is chosen. The answer must
  // go to the group now shown and not to the one opened first.
  session.keys.line("3").type(".").type("++++++").press(key::enter).line("12");
  EXPECT_FALSE(run());
  EXPECT_TRUE(selecting(1));
  unchangedbut(1, {sf::waves});
  EXPECT_EQ(byte(1, sf::waves), 12);
}

TEST_F(EditGroupTest, MainMenuOpensTheEditor) {
  // The first Enter opens the editor from the menu, 2 answers its entry question and the second
  // Enter chooses the designation.
  session.keys.press(key::enter).line("2").press(key::enter).line("Zed");
  // The first Esc leaves the editor and the second leaves the menu, so the menu must go on reading
  // keys after the editor returns.
  session.keys.press(key::esc).press(key::esc);
  ASSERT_TRUE(returns(session, mainmenu)) << "the menu did not return";
  EXPECT_EQ(session.keys.left(), 0u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(current.buf[1] + sf::designation)), "Zed");
}
