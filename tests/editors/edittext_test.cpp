// The general mission and briefing editor as scripted sessions: its item
// screen and cursor, the title, mission length and escape pods, the flight
// instructions, the background pages and the completion message, checked in
// the bytes of brief, header and textfinish and on the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/mainmenu.h"
#include "console/console.h"
#include "console/scripted.h"
#include "editors/edittext.h"
#include "missionfixtures.h"
#include "model/briefing.h"
#include "model/mission.h"
#include "runs.h"
#include "screens/loaddialog.h"
#include "session.h"

using namespace zandrel;
using fixture::bytes;

namespace {

bool run(sessiondata& s) { return returns(s, edittext); }

// n letters, running on from first through the alphabet: no zero byte, nothing
// the text block scan would take for the start of a text.
std::string letters(int n, char first = 'A') {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>('A' + (first - 'A' + i) % 26);
  return s;
}

std::vector<int> keysof(const std::string& text) { return {text.begin(), text.end()}; }

std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::string bytesat(const missiondata& current, int from, int n) {
  return std::string(reinterpret_cast<const char*>(current.brief) + from, n);
}

// A text block: a title record of length l0 (title, then zero bytes), filler
// up to index 40, the texts added, then filler. load() puts it into the
// briefing model and scans it as the loader does.
struct block {
  bytes b;
  std::vector<int> at;  // index of each text's first byte

  block(const std::string& title, int l0) {
    b = {static_cast<unsigned char>(l0), 0, '>'};
    for (int i = 0; i < l0 - 1; ++i) b.push_back(i < static_cast<int>(title.size()) ? title[i] : 0);
    while (b.size() < 40) b.push_back(fixture::fill(static_cast<long>(b.size())));
  }
  block& text(const std::string& t) {
    fixture::append(b, fixture::textstring(t));
    at.push_back(static_cast<int>(b.size() - t.size()));
    return *this;
  }
  // A text whose length says more than the block goes on to hold.
  block& cut(int declared, const std::string& t) {
    b.push_back(static_cast<unsigned char>(declared & 0xFF));
    b.push_back(static_cast<unsigned char>(declared >> 8));
    b.insert(b.end(), t.begin(), t.end());
    at.push_back(static_cast<int>(b.size() - t.size()));
    return *this;
  }
  void load(missiondata& current, int instructions, int pages) {
    for (int i = 0; i < 20; ++i) b.push_back(fixture::fill(static_cast<long>(b.size())));
    resetbriefing(current);
    std::copy(b.begin(), b.end(), current.brief);
    current.blen = static_cast<long>(b.size());
    current.briefloaded = true;  // as read from the mission's briefing file
    scanbriefing(current);
    ASSERT_EQ(current.inst, instructions);
    ASSERT_EQ(current.page, pages);
  }
};

// What the editor may change, kept before a session and compared after it.
struct kept {
  const missiondata& current;
  bytes text{current.brief, current.brief + briefsize};
  bytes head{current.header, current.header + 10};
  bytes finish{&current.textfinish[0][0], &current.textfinish[0][0] + 192};

  // Every byte of brief outside [from, to) is as kept.
  void briefbut(int from = 0, int to = 0) const {
    for (int i = 0; i < briefsize; ++i)
      if (i < from || i >= to) {
        ASSERT_EQ(current.brief[i], text[i]) << "brief byte " << i;
      }
  }
  void headerbut(int byte = -1) const {
    for (int i = 0; i < 10; ++i)
      if (i != byte) {
        EXPECT_EQ(current.header[i], head[i]) << "header byte " << i;
      }
  }
  void finishbut(int line = -1) const {
    for (int k = 0; k < 3; ++k)
      if (k != line) {
        for (int j = 0; j < 64; ++j)
          EXPECT_EQ(current.textfinish[k][j], finish[64 * k + j]) << "line " << k + 1;
      }
  }
  void all() const {
    briefbut();
    headerbut();
    finishbut();
  }
};

void setfinish(missiondata& current, int k, const std::string& text) {
  std::memset(current.textfinish[k], 0, 64);
  std::memcpy(current.textfinish[k], text.data(), std::min<size_t>(text.size(), 64));
}

std::vector<int> arrows() {
  std::vector<int> items;
  for (int item = 1; item <= 6; ++item)
    if (rowtext(item + 3).substr(0, 2) == "->") items.push_back(item);
  return items;
}

// A mission as most cases want it: title "Old title" in a record of L0 = 12,
// instructions of 40 and 12 characters, a page of 300, and a completion message.
struct EditText : ::testing::Test {
  scriptedsession s;
  missiondata& current = s.mission;
  block m{"Old title", 12};
  std::string first = letters(40, 'A'), second = letters(12, 'K'), story = letters(300, 'C');
  void SetUp() override {
    m.text(first).text(second).text(story).load(current, 2, 1);
    setfinish(current, 0, "Old line one");
    setfinish(current, 1, "Old line two");
    setfinish(current, 2, "Old line three");
    current.header[2] = 30;
    current.header[4] = 0;
  }
  int firstat() const { return m.at[0]; }
  int secondat() const { return m.at[1]; }
  int storyat() const { return m.at[2]; }
};

}  // namespace

TEST_F(EditText, ItemScreenShowsTheSixItems) {
  current.header[2] = 0;
  EXPECT_FALSE(run(s));
  EXPECT_EQ(rowtrimmed(1), "");
  EXPECT_EQ(rowtrimmed(2), "   General Mission & Briefing Editor");
  EXPECT_EQ(fgat(4, 2), color::yellow);
  EXPECT_EQ(fgat(4, 4), color::lightgray) << "only the heading is yellow";
  EXPECT_EQ(rowtrimmed(3), "");
  EXPECT_EQ(rowtrimmed(4), "-> Mission Title       : Old title");
  EXPECT_EQ(rowtrimmed(5), "   Mission Length      : 20 minutes");
  EXPECT_EQ(rowtrimmed(6), "   Escape Pods         : Captured");
  EXPECT_EQ(rowtrimmed(7), "   Flight Instructions : (2)");
  EXPECT_EQ(rowtrimmed(8), "   Mission Background  : (1 pages)");
  EXPECT_EQ(rowtrimmed(9), "   Completion Message  : (3 lines)");
  EXPECT_EQ(rowtrimmed(21), "  Select item to change :");
  EXPECT_EQ(curx(), 27);
  EXPECT_EQ(cury(), 21);
}

// All L0 - 1 title bytes are shown, a zero byte as a blank of one column.
TEST_F(EditText, TitleShowsEveryByteOfTheRecord) {
  block b(std::string("Ab\0cd", 5), 9);
  b.load(current, 0, 0);
  current.brief[10] = '!';  // the last of the 8 title bytes (3 to 10); 11 is past it
  EXPECT_FALSE(run(s));
  EXPECT_EQ(rowtext(4).substr(0, 33), "-> Mission Title       : Ab cd  !");
  EXPECT_EQ(rowtrimmed(4).size(), 33u) << "nothing past the title bytes";
}

TEST_F(EditText, EscAtOnceChangesNothing) {
  kept before{current};
  s.keys.press(key::esc);
  EXPECT_TRUE(run(s));
  EXPECT_EQ(s.keys.left(), 0u);
  before.all();
}

struct cursorcase {
  const char* name;
  std::vector<int> keys;
  int item;
};
// Cases print by their names.
void PrintTo(const cursorcase& c, std::ostream* os) { *os << c.name; }

class EditTextCursor : public ::testing::TestWithParam<cursorcase> {};

TEST_P(EditTextCursor, MovesAndWrapsBothWays) {
  scriptedsession s;
  missiondata& current = s.mission;
  block("T", 5).load(current, 0, 0);
  for (int k : GetParam().keys) s.keys.press(k);
  EXPECT_FALSE(run(s));
  EXPECT_EQ(arrows(), std::vector<int>{GetParam().item});
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EditTextCursor,
    ::testing::Values(
        cursorcase{"StartsOnTheTitle", {}, 1},
        cursorcase{"MinusFromTheFirstGoesToTheLast", {'-'}, 6},
        cursorcase{"HFromTheFirstGoesToTheLast", {'H'}, 6},
        cursorcase{"UpArrowFromTheFirstGoesToTheLast", {key::extended, scan::up}, 6},
        cursorcase{"PlusGoesDown", {'+'}, 2},
        cursorcase{"DownArrowGoesDown", {key::extended, scan::down}, 2},
        cursorcase{"PlusFromTheLastGoesToTheFirst", {'+', '+', '+', '+', '+', '+'}, 1},
        cursorcase{"PFromTheLastGoesToTheFirst", {'-', 'P'}, 1},
        cursorcase{"DownArrowFromTheLastGoesToTheFirst", {'-', key::extended, scan::down}, 1},
        cursorcase{"OtherKeysDoNothing", {'x', 'p', 'h', '8', key::tab}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Items 1, 2, 3 and 5 ask on row 22; Enter chooses as the space does.
struct promptcase {
  const char* name;
  std::string keys;
  std::string prompt;
};
// Cases print by their names.
void PrintTo(const promptcase& c, std::ostream* os) { *os << c.name; }

class EditTextPrompt : public ::testing::TestWithParam<promptcase> {};

TEST_P(EditTextPrompt, AsksOnRow22) {
  scriptedsession s;
  missiondata& current = s.mission;
  block("T", 5).load(current, 0, 0);
  s.keys.type(GetParam().keys);
  EXPECT_FALSE(run(s));
  EXPECT_EQ(rowtrimmed(22), GetParam().prompt);
  EXPECT_EQ(arrows(), std::vector<int>{}) << "the item cursor is erased while an item is edited";
  EXPECT_EQ(rowtrimmed(2), "   General Mission & Briefing Editor");
}

INSTANTIATE_TEST_SUITE_P(
    Items, EditTextPrompt,
    ::testing::Values(promptcase{"Title", " ", " Title:"},
                      promptcase{"TitleByEnter", "\r", " Title:"},
                      promptcase{"Length", "+ ", " Mission length:"},
                      promptcase{"Pods", "++ ", " Escape pods are (1.Captured, 2.Rescued):"},
                      promptcase{"Pages", "++++ ", "  Edit/Review which page:"}),
    [](const auto& info) { return std::string(info.param.name); });

struct titlecase {
  const char* name;
  std::string typed;
  std::string stored;  // the 11 title bytes after the edit
};
// Cases print by their names.
void PrintTo(const titlecase& c, std::ostream* os) { *os << c.name; }

class EditTextTitle : public ::testing::TestWithParam<titlecase> {};

// A record of L0 = 12 holds 11 title bytes and keeps at most 10 characters.
TEST_P(EditTextTitle, TakesAtMostL0Less2AndZeroFillsTheRest) {
  scriptedsession s;
  missiondata& current = s.mission;
  block("Old title", 12).load(current, 0, 0);
  kept before{current};
  s.keys.type(" ").line(GetParam().typed);
  EXPECT_FALSE(run(s));
  EXPECT_EQ(bytesat(current, 3, 11), GetParam().stored);
  before.briefbut(3, 14);
  EXPECT_EQ(arrows(), std::vector<int>{1}) << "back on the item screen";
  std::string shown = GetParam().stored;
  std::replace(shown.begin(), shown.end(), '\0', ' ');
  EXPECT_EQ(rowtext(4).substr(25, 11), shown);
}

INSTANTIATE_TEST_SUITE_P(
    Titles, EditTextTitle,
    ::testing::Values(titlecase{"FourCharacters", "Name", std::string("Name\0\0\0\0\0\0\0", 11)},
                      titlecase{"TenCharacters", "0123456789", std::string("0123456789\0", 11)},
                      titlecase{"MoreThanL0Less2", "ABCDEFGHIJKLMN",
                                std::string("ABCDEFGHIJ\0", 11)},
                      // A blank, not a zero, keeps the record's marker for the next load.
                      titlecase{"Empty", "", std::string(" \0\0\0\0\0\0\0\0\0\0", 11)}),
    [](const auto& info) { return std::string(info.param.name); });

// A record shorter than 2 holds no title byte: the typed line is read, and
// nothing of brief changes, its length bytes and ">" least of all.
TEST(EditTextShortTitle, RecordBelow2IsLeftAlone) {
  for (int l0 : {0, 1}) {
    scriptedsession s;
    missiondata& current = s.mission;
    block("", l0).load(current, 0, 0);
    kept before{current};
    s.keys.type(" ").line("Title").press(key::esc);
    EXPECT_TRUE(run(s)) << "L0 " << l0;
    EXPECT_EQ(s.keys.left(), 0u);
    before.briefbut();
    EXPECT_EQ(rowtrimmed(4), "   Mission Title       :");
  }
}

// Its one title byte is the marker's second byte: it holds no character, and
// becomes a blank rather than a zero.
TEST(EditTextShortTitle, RecordOf2HoldsOnlyABlank) {
  scriptedsession s;
  missiondata& current = s.mission;
  block("Q", 2).load(current, 0, 0);
  kept before{current};
  s.keys.type(" ").line("Title").press(key::esc);
  EXPECT_TRUE(run(s));
  EXPECT_EQ(current.brief[3], ' ');
  before.briefbut(3, 4);
}

struct numbercase {
  const char* name;
  int stored;
  std::string typed;
  int result;
  std::string shown;
};
// Cases print by their names.
void PrintTo(const numbercase& c, std::ostream* os) { *os << c.name; }

class EditTextLength : public ::testing::TestWithParam<numbercase> {};

TEST_P(EditTextLength, StoresOneTo60AndKeepsOn0) {
  const numbercase& c = GetParam();
  scriptedsession s;
  missiondata& current = s.mission;
  block("T", 5).load(current, 0, 0);
  current.header[2] = static_cast<unsigned char>(c.stored);
  kept before{current};
  s.keys.type("+ ").type(c.typed);
  EXPECT_FALSE(run(s));
  EXPECT_EQ(current.header[2], c.result);
  before.headerbut(2);
  before.briefbut();
  EXPECT_EQ(rowtrimmed(5), "-> Mission Length      : " + c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Minutes, EditTextLength,
    ::testing::Values(numbercase{"FortyFive", 0, "45\r", 45, "45 minutes"},
                      numbercase{"Sixty", 0, "60\r", 60, "60 minutes"},
                      numbercase{"ZeroKeeps", 30, "0\r", 30, "30 minutes"},
                      numbercase{"EmptyKeeps", 30, "\r", 30, "30 minutes"},
                      numbercase{"StoredZeroIsTwentyMinutes", 0, "\r", 0, "20 minutes"},
                      numbercase{"SixtyOneIsAskedAgain", 30, "61\r12\r", 12, "12 minutes"}),
    [](const auto& info) { return std::string(info.param.name); });

class EditTextPods : public ::testing::TestWithParam<numbercase> {};

TEST_P(EditTextPods, StoresZeroOrOne) {
  const numbercase& c = GetParam();
  scriptedsession s;
  missiondata& current = s.mission;
  block("T", 5).load(current, 0, 0);
  current.header[4] = static_cast<unsigned char>(c.stored);
  kept before{current};
  s.keys.type("++ ").type(c.typed);
  EXPECT_FALSE(run(s));
  EXPECT_EQ(current.header[4], c.result);
  before.headerbut(4);
  EXPECT_EQ(rowtrimmed(6), "-> Escape Pods         : " + c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, EditTextPods,
    ::testing::Values(numbercase{"TwoIsRescued", 0, "2\r", 1, "Rescued"},
                      numbercase{"OneIsCaptured", 1, "1\r", 0, "Captured"},
                      numbercase{"StoredFiveIsRescuedAndZeroKeepsIt", 5, "0\r", 5, "Rescued"},
                      numbercase{"ThreeIsAskedAgain", 1, "3\r1\r", 0, "Captured"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditText, InstructionScreenListsTheTextsAndARulerOfTheirLength) {
  s.keys.type("+++ ");
  EXPECT_FALSE(run(s));
  EXPECT_EQ(rowtrimmed(2), " Flight Instructions");
  EXPECT_EQ(rowtrimmed(4), "1. " + first);
  EXPECT_EQ(rowtrimmed(5), "2. " + second);
  EXPECT_EQ(rowtrimmed(14), "Enter new instructions (do not exceed ruler):");
  EXPECT_EQ(rowtrimmed(15), "");
  EXPECT_EQ(rowtrimmed(16), "  |" + std::string(38, '-') + "|");
  EXPECT_EQ(rowtext(16)[41], '|') << "the right bar in column L + 2";
  EXPECT_EQ(rowtrimmed(17), "1:");
  EXPECT_EQ(curx(), 3);
  EXPECT_EQ(cury(), 17);
}

TEST_F(EditText, EveryInstructionIsOfferedInTurn) {
  s.keys.type("+++ ").line("");
  EXPECT_FALSE(run(s));
  EXPECT_EQ(rowtrimmed(18), "  |" + std::string(10, '-') + "|");
  EXPECT_EQ(rowtrimmed(19), "2:");
  EXPECT_EQ(curx(), 3);
}

struct instructioncase {
  const char* name;
  std::vector<int> keys;  // for the instruction of 40 characters
  std::string stored;     // its 40 bytes after the edit; empty: unchanged
};
// Cases print by their names.
void PrintTo(const instructioncase& c, std::ostream* os) { *os << c.name; }

class EditTextInstruction : public EditText,
                            public ::testing::WithParamInterface<instructioncase> {};

TEST_P(EditTextInstruction, ReplacesInPlaceWithinItsLength) {
  kept before{current};
  s.keys.type("+++ ");
  for (int k : GetParam().keys) s.keys.press(k);
  s.keys.line("").press(key::esc);  // the second instruction is skipped
  EXPECT_TRUE(run(s)) << "the entries did not end where expected";
  EXPECT_EQ(s.keys.left(), 0u);
  std::string want = GetParam().stored.empty() ? first : GetParam().stored;
  EXPECT_EQ(bytesat(current, firstat(), 40), want);
  before.briefbut(firstat(), firstat() + 40);
  before.headerbut();
  before.finishbut();
}

INSTANTIATE_TEST_SUITE_P(
    Entries, EditTextInstruction,
    ::testing::Values(
        // The 41st key ends the entry by itself: the Enter after it goes to the second.
        instructioncase{"FortyOneKeysKeepFortyAndNoZeroByte", keysof(letters(41, 'N')),
                        letters(40, 'N')},
        instructioncase{"FortyCharacters", keysof(letters(40, 'M') + "\r"), letters(40, 'M')},
        instructioncase{"ThirtyNineLeaveOneZeroByte", keysof(letters(39, 'Z') + "\r"),
                        letters(39, 'Z') + '\0'},
        instructioncase{"FourCharacters", keysof("Fly!\r"), "Fly!" + std::string(36, '\0')},
        instructioncase{"NothingKeepsTheOldText", keysof("\r"), ""},
        instructioncase{"LeadingTabKeepsTheOldText", keysof("\tNew text\r"), ""},
        instructioncase{"CtrlNIsIgnored", keysof("\x0eNew text\r"),
                        "New text" + std::string(32, '\0')},
        instructioncase{"LeadingEscIsIgnored", keysof("\x1bNew\r"), "New" + std::string(37, '\0')},
        instructioncase{"ExtendedKeyIsIgnored",
                        keysof("ab") + std::vector<int>{key::extended, scan::up} + keysof("cd\r"),
                        "abcd" + std::string(36, '\0')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditText, SecondInstructionTakesItsOwnLength) {
  kept before{current};
  s.keys.type("+++ ").line("").type(letters(14, 'A')).press(key::esc);
  EXPECT_TRUE(run(s));
  EXPECT_EQ(bytesat(current, secondat(), 12), letters(12, 'A'));
  EXPECT_EQ(current.brief[secondat() + 12], before.text[secondat() + 12]);
  before.briefbut(secondat(), secondat() + 12);
}

TEST(EditTextNoTexts, NoInstructionsReturnsAtOnce) {
  scriptedsession s;
  missiondata& current = s.mission;
  block("T", 5).text(letters(200)).load(current, 0, 1);
  kept before{current};
  s.keys.type("+++ ").press(key::esc);
  EXPECT_TRUE(run(s)) << "a key was read as an instruction";
  EXPECT_EQ(s.keys.left(), 0u);
  before.all();
}

TEST(EditTextNoTexts, NoPagesAcceptsOnlyZero) {
  scriptedsession s;
  missiondata& current = s.mission;
  block("T", 5).text(letters(40)).load(current, 1, 0);
  s.keys.type("++++ ").line("1");
  EXPECT_FALSE(run(s));
  EXPECT_EQ(rowtrimmed(22), "  Edit/Review which page: 1") << "asked again in place";
  EXPECT_EQ(rowtrimmed(2), "   General Mission & Briefing Editor");
}

TEST(EditTextNoTexts, NoPagesReturnsOnZero) {
  scriptedsession s;
  missiondata& current = s.mission;
  block("T", 5).text(letters(40)).load(current, 1, 0);
  kept before{current};
  s.keys.type("++++ ").line("1").line("0").press(key::esc);
  EXPECT_TRUE(run(s));
  EXPECT_EQ(s.keys.left(), 0u);
  before.all();
}

TEST_F(EditText, PageZeroReturnsToTheItems) {
  kept before{current};
  s.keys.type("++++ ").line("0").press(key::esc);
  EXPECT_TRUE(run(s));
  before.all();
}

TEST_F(EditText, PageScreenShowsThePageAndAsks) {
  s.keys.type("++++ ").line("1");
  EXPECT_FALSE(run(s));
  EXPECT_EQ(rowtrimmed(2), " Mission plot/background, page 1");
  EXPECT_EQ(rowtext(4), story.substr(0, 80));
  EXPECT_EQ(rowtext(6), story.substr(160, 80));
  EXPECT_EQ(rowtrimmed(7), story.substr(240));
  EXPECT_EQ(rowtrimmed(14), " Do you wish to edit?");
}

// The first key is not echoed, the later ones are; only "y" and "n" answer.
TEST_F(EditText, EditQuestionEchoesAllButTheFirstKey) {
  s.keys.type("++++ ").line("1").type("xYz");
  EXPECT_FALSE(run(s));
  EXPECT_EQ(rowtrimmed(14), " Do you wish to edit? Yz");
}

TEST_F(EditText, AnsweringNToEditReturns) {
  kept before{current};
  s.keys.type("++++ ").line("1").type("xYNn").press(key::esc);
  EXPECT_TRUE(run(s));
  EXPECT_EQ(s.keys.left(), 0u);
  before.all();
}

TEST_F(EditText, EntryScreenOfAPage) {
  s.keys.type("++++ ").line("1").type("y");
  EXPECT_FALSE(run(s));
  EXPECT_EQ(rowtrimmed(15), " Enter New Text:");
  EXPECT_EQ(rowtrimmed(16), " <ret> when finished   $ = new paragraph in briefing");
  EXPECT_EQ(curx(), 1);
  EXPECT_EQ(cury(), 17);
}

// More than L - 10 stored: 291 of 300. The cursor goes back after the warning.
TEST_F(EditText, NoWarningWhileTenAreLeft) {
  s.keys.type("++++ ").line("1").type("y").type(letters(290));
  EXPECT_FALSE(run(s));
  EXPECT_EQ(rowtrimmed(24), "") << "290 stored leave 10";
}

TEST_F(EditText, NearEndWarningPutsTheCursorBack) {
  s.keys.type("++++ ").line("1").type("y").type(letters(291));
  EXPECT_FALSE(run(s));
  EXPECT_EQ(rowtrimmed(24), std::string(29, ' ') + "*Near end of page*");
  EXPECT_EQ(curx(), 52);
  EXPECT_EQ(cury(), 20);
  EXPECT_EQ(rowtext(20).substr(0, 51), letters(291).substr(240));
}

TEST_F(EditText, PageEntryEndsByItselfAtItsLength) {
  std::string typed = letters(300, 'D');
  s.keys.type("++++ ").line("1").type("y").type(typed);
  EXPECT_FALSE(run(s));
  EXPECT_EQ(rowtrimmed(2), " Page 1 now reads:");
  EXPECT_EQ(rowtext(4), typed.substr(0, 80));
  EXPECT_EQ(rowtrimmed(7), typed.substr(240));
  EXPECT_EQ(rowtrimmed(14), " Keep changes?");
}

// The first key is echoed, the later ones are not.
TEST_F(EditText, KeepQuestionEchoesOnlyTheFirstKey) {
  s.keys.type("++++ ").line("1").type("y").line("New").type("xz");
  EXPECT_FALSE(run(s));
  EXPECT_EQ(rowtrimmed(14), " Keep changes? x");
}

// Both page questions: a key of two codes is no character and echoes as
// nothing; F1 shows the question's keys over the screen until a key, which
// does nothing more; y and n still answer after it.
TEST_F(EditText, PageQuestionsEchoNoExtendedKeyAndShowTheirKeysOnF1) {
  struct questioncase {
    const char* name;
    std::vector<int> to;  // the keys up to the question
    const char* question;
    const char* keystitle;
  };
  std::vector<int> toedit = keysof("++++ 1\r");
  const questioncase cases[] = {
      {"edit", toedit, " Do you wish to edit?", " Keys: Do you wish to edit? "},
      {"keep", toedit + keysof("yNew\r"), " Keep changes?", " Keys: Keep changes? "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetconsole();
    for (int k : c.to) s.keys.press(k);
    s.keys.extended(scan::f1);
    EXPECT_FALSE(run(s));
    bool panel = false;
    for (int r = 1; r <= screen::height; ++r)
      panel = panel || rowtext(r).find(c.keystitle) != std::string::npos;
    EXPECT_TRUE(panel) << "no panel of the question's keys";
    for (int k : c.to) s.keys.press(k);
    s.keys.extended(scan::f1).press('x').extended(scan::left).extended(scan::f1).press('y');
    s.keys.extended(scan::right);
    EXPECT_FALSE(run(s));
    EXPECT_EQ(rowtrimmed(14), c.question) << "the panel's closing keys or an arrow echoed";
  }
}

TEST_F(EditText, AnsweringNToKeepLeavesThePage) {
  kept before{current};
  s.keys.type("++++ ").line("1").type("y").type(letters(300, 'F')).type("Yn").press(key::esc);
  EXPECT_TRUE(run(s));
  EXPECT_EQ(s.keys.left(), 0u);
  before.all();
}

TEST_F(EditText, AnsweringYReplacesThePageAndFillsWithZeroBytes) {
  kept before{current};
  s.keys.type("++++ ").line("1").type("y").line("Hello$world").type("y");
  EXPECT_FALSE(run(s));
  EXPECT_EQ(bytesat(current, storyat(), 300), "Hello$world" + std::string(289, '\0'));
  before.briefbut(storyat(), storyat() + 300);
  EXPECT_EQ(current.brief[storyat() - 2], 44);
  EXPECT_EQ(current.brief[storyat() - 1], 1);
  EXPECT_EQ(arrows(), std::vector<int>{5});
}

// The game would print an Esc or an arrow's codes as garbage.
TEST_F(EditText, PageKeepsOnlyTheCharactersTyped) {
  kept before{current};
  s.keys.type("++++ ").line("1").type("y").type("X").press(key::esc).extended(scan::left);
  s.keys.type("Y").line("").type("y");
  EXPECT_FALSE(run(s));
  EXPECT_EQ(bytesat(current, storyat(), 300), "XY" + std::string(298, '\0'));
  before.briefbut(storyat(), storyat() + 300);
}

TEST_F(EditText, FullPageIsTakenWhole) {
  kept before{current};
  std::string typed = letters(300, 'P');
  s.keys.type("++++ ").line("1").type("y").type(typed).type("y").press(key::esc);
  EXPECT_TRUE(run(s));
  EXPECT_EQ(bytesat(current, storyat(), 300), typed);
  before.briefbut(storyat(), storyat() + 300);
}

// After exactly 80 characters the echo has wrapped to column 1 of row 18.
TEST_F(EditText, BackspaceAfter80CharactersOfAPage) {
  std::string typed = letters(80, 'G');
  s.keys.type("++++ ").line("1").type("y").type(typed).press(key::backspace);
  EXPECT_FALSE(run(s));
  EXPECT_EQ(curx(), 80);
  EXPECT_EQ(cury(), 17);
  EXPECT_EQ(rowtext(17), typed.substr(0, 79) + " ");
}

TEST_F(EditText, CharacterAfterTheWrappedBackspaceIsThe80th) {
  std::string typed = letters(80, 'G');
  kept before{current};
  s.keys.type("++++ ").line("1").type("y").type(typed).press(key::backspace);
  s.keys.type("#").line("").type("y");
  EXPECT_FALSE(run(s));
  EXPECT_EQ(bytesat(current, storyat(), 81), typed.substr(0, 79) + "#" + '\0');
  before.briefbut(storyat(), storyat() + 300);
}

TEST_F(EditText, CompletionScreenShowsTheLinesAndTheRuler) {
  s.keys.type("+++++ ");
  EXPECT_FALSE(run(s));
  EXPECT_EQ(rowtrimmed(2), " Mission Complete");
  EXPECT_EQ(rowtrimmed(4), " Currently reads:");
  EXPECT_EQ(rowtrimmed(6), "Old line one");
  EXPECT_EQ(rowtrimmed(7), "Old line two");
  EXPECT_EQ(rowtrimmed(8), "Old line three");
  EXPECT_EQ(rowtrimmed(18), "  |" + std::string(61, '-') + "|");
  EXPECT_EQ(rowtext(18)[64], '|') << "the right bar in column 65";
  EXPECT_EQ(rowtrimmed(19), "1:");
  EXPECT_EQ(curx(), 3);
  EXPECT_EQ(cury(), 19);
}

TEST_F(EditText, CompletionLinesStandOnRows19To21) {
  s.keys.type("+++++ ").line("").line("");
  EXPECT_FALSE(run(s));
  EXPECT_EQ(rowtrimmed(20), "2:");
  EXPECT_EQ(rowtrimmed(21), "3:");
  EXPECT_EQ(curx(), 3);
}

struct finishcase {
  const char* name;
  std::vector<int> keys;           // for the three lines
  std::vector<std::string> lines;  // the texts after the edit; empty: unchanged
};
// Cases print by their names.
void PrintTo(const finishcase& c, std::ostream* os) { *os << c.name; }

class EditTextFinish : public EditText, public ::testing::WithParamInterface<finishcase> {};

TEST_P(EditTextFinish, ReplaceRulesOfTheThreeLines) {
  kept before{current};
  s.keys.type("+++++ ");
  for (int k : GetParam().keys) s.keys.press(k);
  s.keys.press(key::esc);
  EXPECT_TRUE(run(s)) << "the entries did not end where expected";
  EXPECT_EQ(s.keys.left(), 0u);
  for (int k = 0; k < 3; ++k) {
    std::string want = GetParam().lines[k];
    std::string line(reinterpret_cast<const char*>(current.textfinish[k]), 64);
    if (want.empty())
      EXPECT_EQ(line, std::string(reinterpret_cast<const char*>(&before.finish[64 * k]), 64))
          << "line " << k + 1;
    else
      EXPECT_EQ(line, want + std::string(64 - want.size(), '\0')) << "line " << k + 1;
  }
  before.briefbut();
  before.headerbut();
}

INSTANTIATE_TEST_SUITE_P(
    Entries, EditTextFinish,
    ::testing::Values(
        finishcase{"EnterKeepsEveryLine", keysof("\r\r\r"), {"", "", ""}},
        finishcase{"NewTexts", keysof("One\rTwo\rThree\r"), {"One", "Two", "Three"}},
        finishcase{"LeadingTabKeepsLine1ButReplacesLine2",
                   keysof("\tfirst\r\tsecond\r\r"),
                   {"", "\tsecond", ""}},
        finishcase{"EscIsIgnored", keysof("\r\r\x1bthi\x1brd\r"), {"", "", "third"}},
        // The 67th key ends the entry by itself; the two Enters go to lines 2 and 3.
        finishcase{
            "SixtySevenKeysKeep63", keysof(letters(67, 'B') + "\r\r"), {letters(63, 'B'), "", ""}},
        finishcase{"SixtyThreeCharacters",
                   keysof("\r" + letters(63, 'D') + "\r\r"),
                   {"", letters(63, 'D'), ""}},
        finishcase{
            "ExtendedKeyFirstIsIgnored",
            std::vector<int>{key::extended, scan::up, 'a', key::enter, key::extended, scan::up, 'b',
                             key::enter, key::extended, scan::down, key::enter},
            {"a", "b", ""}},
        finishcase{"ExtendedKeyInsideIsIgnored",
                   keysof("x") + std::vector<int>{key::extended, scan::up} + keysof("y\r\r\r"),
                   {"xy", "", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// The text block ends 20 bytes after the 50 held of a page of 300: the page is
// 70 long to the editor, and nothing past the block is read or written.
TEST(EditTextCut, PageRunningPastTheBlockIsEditedWithinIt) {
  scriptedsession s;
  missiondata& current = s.mission;
  block b("T", 5);
  b.cut(300, letters(50)).load(current, 0, 1);
  int at = b.at[0];
  ASSERT_EQ(at + 70, current.blen);
  current.brief[current.blen] = 0x5A;  // past the block
  kept before{current};
  std::string typed = letters(80, 'Q');
  s.keys.type("++++ ").line("1").type("y").type(typed).type("y").press(key::esc);
  EXPECT_TRUE(run(s)) << "the entry did not end at 70";
  EXPECT_EQ(bytesat(current, at, 70), typed.substr(0, 70));
  before.briefbut(at, at + 70);
}

TEST(EditTextCut, InstructionRunningPastTheBlockIsEditedWithinIt) {
  scriptedsession s;
  missiondata& current = s.mission;
  block b("T", 5);
  b.cut(100, letters(30)).load(current, 1, 0);
  int at = b.at[0];
  ASSERT_EQ(at + 50, current.blen);
  kept before{current};
  s.keys.type("+++ ").type(letters(60, 'R'));
  EXPECT_FALSE(run(s));
  EXPECT_EQ(bytesat(current, at, 50), letters(50, 'R'));
  before.briefbut(at, at + 50);
  EXPECT_EQ(arrows(), std::vector<int>{4}) << "the 51st key ended the entry";
}

// From the main menu's "Edit General" through a save: the edits reach both
// files in place, and the briefing file keeps its length and every other byte.
TEST(EditTextSave, EditsReachTheFilesInPlace) {
  scriptedsession s;
  missiondata& current = s.mission;
  fixture::scratchdir dir;
  block b("Old title", 12);
  b.text(letters(40)).text(letters(300, 'C'));
  const long t = 400;
  const bytes mission = fixture::missionbytes(2, 1);
  const bytes briefing = fixture::briefingbytes(0, t, b.b, 1002);
  fixture::writefile("rt.xwi", mission);
  fixture::writefile("rt.brf", briefing);
  std::strcpy(s.startfile, "rt");
  loadfile(s);
  ASSERT_EQ(current.inst, 1);
  ASSERT_EQ(current.page, 1);

  s.keys.type("++ ");                                                  // main menu: Edit General
  s.keys.type(" ").line("New title");                                  // title
  s.keys.type("+ ").line("45");                                        // mission length
  s.keys.type("+ ").line("2");                                         // escape pods
  s.keys.type("+ ").line("Go home");                                   // the one instruction
  s.keys.type("+ ").line("1").type("y").line("Story$text").type("y");  // page 1
  s.keys.type("+ ").line("Done").line("").line("\tx");                 // completion message
  s.keys.press(key::esc).type("s").press(key::esc);                    // back, save, leave the menu
  ASSERT_TRUE(returns(s, mainmenu)) << "the menu did not return";
  EXPECT_EQ(s.keys.left(), 0u);

  bytes want = briefing;
  auto put = [&](long at, const std::string& text, int size) {
    for (int i = 0; i < size; ++i)
      want[t + at + i] = i < static_cast<int>(text.size()) ? text[i] : 0;
  };
  put(3, "New title", 11);
  put(b.at[0], "Go home", 40);
  put(b.at[1], "Story$text", 300);
  EXPECT_EQ(fixture::readfile("rt.brf"), want);

  bytes wantmission = mission;
  wantmission[2] = 45;
  wantmission[4] = 1;
  wantmission[fixture::shipat(1) + 130] =
      0;  // the main menu keeps the player's craft in group 1 only
  for (int i = 0; i < 64; ++i) {
    wantmission[10 + i] = i < 4 ? "Done"[i] : 0;
    wantmission[138 + i] = i < 2 ? "\tx"[i] : 0;
  }
  bytes got = fixture::readfile("rt.xwi");
  ASSERT_EQ(got.size(), wantmission.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], wantmission[i]) << "mission byte " << i;
}

// The length, the pods and the completion message are the mission file's: a
// mission loaded without its briefing has them all the same.
TEST_F(EditText, MissionFileItemsAreEditedWithoutTheBriefing) {
  current.briefloaded = false;
  const struct {
    const char* keys;
    int at;  // the header byte changed, or -1 for the first completion line
    int value;
  } cases[] = {
      {"+ 45\r", missionfile::lengthbyte, 45},
      {"++ 2\r", missionfile::podsbyte, 1},
      {"+++++ New line one\r\r\r", -1, 'N'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    s.keys.type(c.keys);
    EXPECT_FALSE(run(s));
    EXPECT_EQ(c.at < 0 ? current.textfinish[0][0] : current.header[c.at], c.value);
    EXPECT_EQ(rowtrimmed(2), "   General Mission & Briefing Editor") << "back at the items";
  }
}
