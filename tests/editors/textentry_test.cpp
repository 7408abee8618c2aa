// The text entry shared by the briefing texts: what it keeps of the keys and
// what it ignores, when it ends, its zero filling, and how Backspace takes back a character on the
// screen, over a wrapped row included.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/leave.h"
#include "console/scripted.h"
#include "editors/textentry.h"
#include "session.h"

using namespace zandrel;

namespace {

// A non-zero value that no case types, so a byte the entry zeroed can be told from one it never
// wrote.
constexpr unsigned char untouched = 0xA5;

// `limit` caps the characters stored while `size` is the number of bytes the entry fills, so a
// case can have room beyond its limit. `size` must stay within the 100 bytes of the test's array.
struct entrycase {
  const char* name;
  std::vector<int> keys;
  int limit;
  int size;
  std::string kept;  // the bytes stored before the zero filling
  size_t keysleft;   // keys the entry did not read
};

class TextEntryKeys : public ::testing::TestWithParam<entrycase> {};

TEST_P(TextEntryKeys, KeepsTheKeysAndFillsWithZeroBytes) {
  const entrycase& c = GetParam();
  scriptedsession s;
  // Every int is one key press, so an extended key takes two entries in a row: key::extended, then
  // its scan code.
  for (int k : c.keys) s.keys.press(k);
  unsigned char text[100];
  std::fill(std::begin(text), std::end(text), untouched);
  moveto(3, 10);
  int stored = textentry(text, c.limit, c.size);
  EXPECT_EQ(stored, static_cast<int>(c.kept.size()));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(text), c.kept.size()), c.kept);
  // When the kept text is as long as `size`, as with 5 and 5, this loop has nothing to check: a
  // full buffer ends without a zero byte.
  for (int i = static_cast<int>(c.kept.size()); i < c.size; ++i)
    EXPECT_EQ(text[i], 0) << "byte " << i;
  for (int i = c.size; i < 100; ++i)
    EXPECT_EQ(text[i], untouched) << "byte " << i << " is past the buffer";
  EXPECT_EQ(s.keys.left(), c.keysleft);
}

// For ASCII text only: where char is signed, a byte above 0x7F would turn into a negative int. The
// code page case therefore lists its codes as ints.
std::vector<int> keysof(const std::string& text) { return {text.begin(), text.end()}; }

// Traced for "ab\bcde" with a limit of 3: a and b make 2, Backspace brings the count down to 1, c
// and d make 3 and end the entry, so e is the one key left. The case names become part of the test
// names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextEntryKeys,
    ::testing::Values(
        entrycase{"EnterEndsAndIsNotKept", keysof("abc\rxy"), 10, 12, "abc", 2},
        entrycase{"EnterAtOnceKeepsNothing", keysof("\rxy"), 10, 12, "", 2},
        entrycase{"EndsByItselfAtTheLimit", keysof("abcdefgh"), 5, 7, "abcde", 3},
        entrycase{"FullEntryLeavesNoZeroByteWhenSizeIsTheLimit", keysof("abcdefgh"), 5, 5, "abcde",
                  3},
        entrycase{"EscExtendedKeysAndControlCodesButTabAreIgnored",
                  std::vector<int>{key::tab, key::esc, key::extended, scan::up, 1, 'z', key::enter},
                  10, 10, "\tz", 0},
        entrycase{"ExtendedKeyWhoseScanCodeIsALetterKeepsNeither",
                  std::vector<int>{'a', key::extended, scan::f10, key::extended, scan::f1, 'b',
                                   key::enter},
                  10, 10, "ab", 0},
        entrycase{"CodePageCharactersAreKept", std::vector<int>{0x82, 0xE1, 0xFF, key::enter}, 10,
                  10, "\x82\xe1\xff", 0},
        entrycase{"IgnoredKeysDoNotCountTowardsTheLimit",
                  std::vector<int>{'a', key::esc, 3, key::extended, scan::down, 'b', 'c', 'd'}, 3,
                  3, "abc", 1},
        entrycase{"BackspaceTakesBackTheLast", keysof("abc\b\bd\r"), 10, 10, "ad", 0},
        entrycase{"BackspaceWithNothingStoredRemovesNothing", keysof("\b\bab\b\b\bc\r"), 10, 10,
                  "c", 0},
        entrycase{"BackspaceIsNotCountedTowardsTheLimit", keysof("ab\bcde"), 3, 3, "acd", 1},
        entrycase{"NoRoomReadsNoKey", keysof("ab"), 0, 4, "", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The entry starts at column 3 of a row holding a prompt "1:".
struct TextEntryScreen : ::testing::Test {
  scriptedsession s;
  unsigned char text[300] = {};
  void prompt(int row) {
    moveto(1, row);
    outwrite("1:");
  }
};

TEST_F(TextEntryScreen, BackspaceErasesFromTheCursorToTheRowEnd) {
  prompt(10);
  s.keys.type("abcd").press(key::backspace).press(key::backspace);
  // The script has no Enter, so the entry runs out of keys and `leaving` is thrown. The screen can
  // then be checked as Backspace left it, before Enter would move the cursor to column 1.
  EXPECT_THROW(textentry(text, 50, 50), leaving);
  EXPECT_EQ(rowtrimmed(10), "1:ab");
  EXPECT_EQ(curx(), 5);
  EXPECT_EQ(cury(), 10);
}

// The echo of a Backspace steps left; with nothing to take back the cursor
// stays where the typing starts, so the prompt is not typed over.
TEST_F(TextEntryScreen, BackspaceOnAnEmptyEntryLeavesThePromptAlone) {
  prompt(10);
  // Both pairs hold one Backspace too many: the first pair finds nothing stored, and the second
  // takes back x and then finds nothing.
  s.keys.press(key::backspace).press(key::backspace).type("x");
  s.keys.press(key::backspace).press(key::backspace).type("y").press(key::enter);
  EXPECT_EQ(textentry(text, 50, 50), 1);
  EXPECT_EQ(rowtrimmed(10), "1:y");
  EXPECT_EQ(text[0], 'y');
}

TEST_F(TextEntryScreen, BackspaceAfterAWrapReachesColumn80OfTheRowAbove) {
  moveto(1, 17);
  std::string typed;
  // Neighbouring letters differ, so a row shifted by one column would not pass. The 80 characters
  // fill the row exactly, which puts the cursor on row 18 before the Backspace.
  for (int i = 0; i < 80; ++i) typed += static_cast<char>('A' + i % 26);
  s.keys.type(typed).press(key::backspace);
  EXPECT_THROW(textentry(text, 300, 300), leaving);
  EXPECT_EQ(curx(), 80) << "the cursor goes to the character taken back";
  EXPECT_EQ(cury(), 17);
  EXPECT_EQ(rowtrimmed(17), typed.substr(0, 79));
}

TEST_F(TextEntryScreen, CharacterAfterTheWrappedBackspaceTakesItsPlace) {
  moveto(1, 17);
  std::string typed(80, 'q');
  // Backspace leaves 79 characters, Z becomes the 80th at index 79 and column 80, and w wraps to
  // row 18 as the 81st.
  s.keys.type(typed).press(key::backspace).type("Z").type("w").press(key::enter);
  EXPECT_EQ(textentry(text, 300, 300), 81);
  EXPECT_EQ(text[78], 'q');
  EXPECT_EQ(text[79], 'Z');
  EXPECT_EQ(text[80], 'w');
  EXPECT_EQ(text[81], 0);
  EXPECT_EQ(rowtext(17), std::string(79, 'q') + "Z");
  EXPECT_EQ(rowtrimmed(18), "w");
}

TEST_F(TextEntryScreen, IgnoredKeysLeaveTheScreenAndCursorAlone) {
  prompt(5);
  s.keys.type("x").press(key::esc).extended(scan::down).press(2).type("y").press(key::enter);
  EXPECT_EQ(textentry(text, 10, 10), 2);
  EXPECT_EQ(rowtrimmed(5), "1:xy");
  EXPECT_EQ(curx(), 1) << "Enter returns to column 1 of the row";
  EXPECT_EQ(cury(), 5);
}

// The watcher sees the count after each key, the last one included.
std::vector<int> seen;
// Packs both arguments into one number, so 2 stored of 3 is recorded as 2003; this stays
// unambiguous while the limit is below 1000.
void record(int stored, int limit) { seen.push_back(stored * 1000 + limit); }

TEST_F(TextEntryScreen, WatcherIsToldAfterEveryKey) {
  seen.clear();
  // Backspace is reported with the lowered count, hence the second 1003, and d ends the entry at
  // the limit without an Enter.
  s.keys.type("ab").press(key::backspace).type("cd");
  EXPECT_EQ(textentry(text, 3, 3, record), 3);
  EXPECT_EQ(seen, (std::vector<int>{1003, 2003, 1003, 2003, 3003}));
  seen.clear();
  // Enter is reported too: nothing stored with a limit of 3 gives 0 * 1000 + 3.
  s.keys.press(key::enter);
  EXPECT_EQ(textentry(text, 3, 3, record), 0);
  EXPECT_EQ(seen, (std::vector<int>{3}));
}

TEST(TypedLength, StopsAtTheFirstZeroByteAndNeverRunsPastTheBuffer) {
  unsigned char full[67];
  std::fill(std::begin(full), std::end(full), 'x');
  EXPECT_EQ(typedlength(full, 67), 67);
  full[40] = 0;
  EXPECT_EQ(typedlength(full, 67), 40);
  // The zero at index 40 is still there, so this also shows that the first of several zeros
  // counts.
  full[0] = 0;
  EXPECT_EQ(typedlength(full, 67), 0);
}

}  // namespace
