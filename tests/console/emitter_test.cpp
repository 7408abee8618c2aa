// The emitter's choices on descriptions written here: the cheapest motion,
// only the attributes that change, blanks erased where the terminal erases
// in the colours set, the hidden cursor left alone, the last cell that must
// not scroll.

#include <gtest/gtest.h>

#include <string>

#include "console/emitter.h"

using namespace zandrel;

namespace {

// An ANSI terminal with every motion, 16 colours and background colour erase.
termcaps ansi() {
  termcaps t;
  t.cup = "\x1b[%i%p1%d;%p2%dH";
  t.home = "\x1b[H";
  t.cr = "\r";
  t.cuu1 = "\x1b[A";
  t.cud1 = "\n";
  t.cuf1 = "\x1b[C";
  t.cub1 = "\b";
  t.cuu = "\x1b[%p1%dA";
  t.cud = "\x1b[%p1%dB";
  t.cuf = "\x1b[%p1%dC";
  t.cub = "\x1b[%p1%dD";
  t.hpa = "\x1b[%i%p1%dG";
  t.vpa = "\x1b[%i%p1%dd";
  t.clear = "\x1b[H\x1b[2J";
  t.el = "\x1b[K";
  t.ech = "\x1b[%p1%dX";
  t.sgr0 = "\x1b[m";
  t.setaf = "\x1b[3%p1%dm";
  t.setab = "\x1b[4%p1%dm";
  t.bold = "\x1b[1m";
  t.rev = "\x1b[7m";
  t.civis = "\x1b[?25l";
  t.cnorm = "\x1b[?25h";
  t.smam = "\x1b[?7h";
  t.rmam = "\x1b[?7l";
  t.am = t.xenl = t.bce = true;
  t.colours = 16;
  t.utf8 = true;
  return t;
}

termcaps cuponly() {
  termcaps t;
  t.cup = "\x1b[%i%p1%d;%p2%dH";
  t.sgr0 = "\x1b[m";
  t.rev = "\x1b[7m";
  t.bold = "\x1b[1m";
  return t;
}

termcaps nolf() {
  termcaps t = ansi();
  t.newlines = false;
  return t;
}

termcaps nohpa() {
  termcaps t = ansi();
  t.hpa.clear();
  return t;
}

termcaps padded() {
  termcaps t = cuponly();
  t.cup = "\x1b[%i%p1%d;%p2%dH$<5>";
  return t;
}

// A "$" that opens no padding is the terminal's own byte and stays.
termcaps dollar() {
  termcaps t = cuponly();
  t.cup = "\x1b[%i%p1%d;%p2%d$H$<5>";
  return t;
}

struct motioncase {
  const char* name;
  termcaps (*caps)();
  int fromrow, fromcol, torow, tocol;
  const char* gap;  // nullptr: no gap can be written over
  const char* bytes;
  const char* lead = nullptr;  // the cells before the target on its row, or nullptr
};

const motioncase motions[] = {
    {"stay", ansi, 3, 4, 3, 4, nullptr, ""},
    {"unknown_absolute", ansi, -1, -1, 10, 20, nullptr, "\x1b[11;21H"},
    {"unknown_home", ansi, -1, -1, 0, 0, nullptr, "\x1b[H"},
    {"unknown_home_then_down", ansi, -1, -1, 1, 0, nullptr, "\x1b[H\n"},
    {"right_one", ansi, 5, 10, 5, 11, nullptr, "\x1b[C"},
    {"right_many", ansi, 5, 10, 5, 40, nullptr, "\x1b[30C"},
    {"right_over_gap", ansi, 5, 10, 5, 13, "abc", "abc"},
    {"gap_longer_than_move", ansi, 5, 10, 5, 15, "abcde", "\x1b[5C"},
    {"left_one", ansi, 5, 10, 5, 9, nullptr, "\b"},
    {"left_many", ansi, 5, 50, 5, 20, nullptr, "\x1b[30D"},
    {"start_of_row", ansi, 5, 50, 5, 0, nullptr, "\r"},
    {"near_start_of_row", nohpa, 5, 50, 5, 1, nullptr, "\r\x1b[C"},
    {"down_one", ansi, 5, 10, 6, 10, nullptr, "\n"},
    {"down_one_no_line_feed", nolf, 5, 10, 6, 10, nullptr, "\x1b[1B"},
    {"down_many", ansi, 2, 10, 12, 10, nullptr, "\x1b[10B"},
    {"up_one", ansi, 5, 10, 4, 10, nullptr, "\x1b[A"},
    {"next_row_start", ansi, 5, 60, 6, 0, nullptr, "\n\r"},
    {"row_and_column", ansi, 2, 70, 12, 3, nullptr, "\x1b[13;4H"},
    {"down_and_right", ansi, 5, 10, 6, 12, nullptr, "\n\x1b[2C"},
    {"column_absolute", ansi, 5, 70, 5, 5, nullptr, "\x1b[6G"},
    {"column_without_hpa", nohpa, 5, 70, 5, 5, nullptr, "\x1b[65D"},
    {"row_absolute", ansi, 20, 7, 1, 7, nullptr, "\x1b[2d"},
    {"only_cup", cuponly, 5, 10, 5, 11, nullptr, "\x1b[6;12H"},
    {"only_cup_gap", cuponly, 5, 10, 5, 11, "a", "a"},
    {"padding_dropped_without_terminal", padded, 1, 1, 2, 2, nullptr, "\x1b[3;3H"},
    {"padding_dropped_a_dollar_kept", dollar, 1, 1, 2, 2, nullptr, "\x1b[3;3$H"},
    {"start_of_row_and_text", ansi, 5, 50, 5, 2, nullptr, "\rab", "ab"},
    {"next_row_start_and_text", ansi, 5, 50, 6, 2, nullptr, "\n\rab", "ab"},
    {"unknown_home_and_text", ansi, -1, -1, 0, 2, nullptr, "\x1b[Hab", "ab"},
    {"text_longer_than_a_move", ansi, 5, 50, 5, 5, nullptr, "\x1b[6G", "abcde"},
};

struct MotionTest : ::testing::TestWithParam<motioncase> {};

}  // namespace

TEST_P(MotionTest, TakesTheCheapest) {
  const motioncase& m = GetParam();
  std::string gap = m.gap ? m.gap : "", lead = m.lead ? m.lead : "";
  EXPECT_EQ(motion(m.caps(), m.fromrow, m.fromcol, m.torow, m.tocol, m.gap ? &gap : nullptr,
                   m.lead ? &lead : nullptr),
            m.bytes);
}

INSTANTIATE_TEST_SUITE_P(Emitter, MotionTest, ::testing::ValuesIn(motions),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

termcaps eight() {
  termcaps t = ansi();
  t.colours = 8;
  return t;
}

termcaps mono() {
  termcaps t = cuponly();
  t.colours = 0;
  return t;
}

// setaf and setab of another form than ESC [ ... m: never joined.
termcaps separate() {
  termcaps t = ansi();
  t.setaf = "\x1b[3%p1%d;m\x1b\\";
  t.setab = "\x1b[4%p1%d;m\x1b\\";
  return t;
}

look glyph(char32_t g, int fg, int bg, bool bold = false, bool rev = false) {
  look l;
  l.glyph = g;
  l.fg = static_cast<signed char>(fg);
  l.bg = static_cast<signed char>(bg);
  l.bold = bold;
  l.rev = rev;
  return l;
}

pen known(int fg, int bg, bool bold = false, bool rev = false) {
  return pen{static_cast<signed char>(fg), static_cast<signed char>(bg), bold, rev, true, 0};
}

struct attrcase {
  const char* name;
  termcaps (*caps)();
  pen from;
  look to;
  const char* bytes;
};

const attrcase attrs[] = {
    {"same", ansi, known(7, 0), glyph('a', 7, 0), ""},
    {"text_colour_only", ansi, known(7, 0), glyph('a', 3, 0), "\x1b[33m"},
    {"background_only", ansi, known(7, 0), glyph('a', 7, 4), "\x1b[44m"},
    {"both_in_one", ansi, known(7, 0), glyph('a', 3, 4), "\x1b[33;44m"},
    {"both_apart_when_not_joinable", separate, known(7, 0), glyph('a', 3, 4),
     "\x1b[33;m\x1b\\\x1b[44;m\x1b\\"},
    {"blank_keeps_text_colour", ansi, known(7, 0), glyph(' ', -1, 4), "\x1b[44m"},
    {"unknown_resets_first", ansi, pen{}, glyph('a', 7, 0), "\x1b[0;37;40m"},
    {"bold_for_bright", eight, known(7, 0), glyph('a', 3, 0, true), "\x1b[1;33m"},
    {"bold_off_resets", eight, known(3, 0, true), glyph('a', 3, 0), "\x1b[0;33;40m"},
    {"bold_kept_for_a_blank", eight, known(3, 0, true), glyph(' ', -1, 0), ""},
    {"mono_reverse", mono, known(-1, -1), glyph('a', -1, -1, false, true), "\x1b[7m"},
    {"mono_reverse_off", mono, known(-1, -1, false, true), glyph('a', -1, -1), "\x1b[m"},
    {"mono_bold_reverse", mono, known(-1, -1), glyph('a', -1, -1, true, true), "\x1b[1;7m"},
};

struct AttributeTest : ::testing::TestWithParam<attrcase> {};

}  // namespace

TEST_P(AttributeTest, SendsOnlyWhatChanged) {
  const attrcase& a = GetParam();
  termcaps t = a.caps();
  pen p = a.from;
  EXPECT_EQ(attributes(t, p, a.to), a.bytes);
  // Asked again, nothing more is needed.
  EXPECT_EQ(attributes(t, p, a.to), "");
}

INSTANTIATE_TEST_SUITE_P(Emitter, AttributeTest, ::testing::ValuesIn(attrs),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// A frame of text on the normal colours, the rest as the screen has it.
screen text(int col, int row, const char* s, bool cursor = true) {
  screen sc;
  sc.reset();
  sc.moveto(col, row);
  sc.conwrite(s);
  sc.cursor = cursor;
  return sc;
}

std::string after(emitter& e, const screen& first, const screen& next) {
  e.frame(first, 0, 25, 80);
  return e.frame(next, 0, 25, 80);
}

}  // namespace

TEST(EmitterTest, HiddenCursorStaysWhereTheLastCellLeftIt) {
  emitter e(ansi());
  e.setsize(80, 25);
  screen a = text(1, 1, "", false), b = text(10, 5, "X", false);
  b.moveto(1, 1);  // the screen's cursor elsewhere: hidden, it is not followed
  EXPECT_EQ(after(e, a, b), "\x1b[5;10H\x1b[37mX");
  // Shown, it is moved and shown once.
  screen c = b;
  c.cursor = true;
  EXPECT_EQ(e.frame(c, 0, 25, 80), "\x1b[H\x1b[?25h");
  EXPECT_EQ(e.frame(c, 0, 25, 80), "");
}

TEST(EmitterTest, BlanksErasedWhereTheTerminalErasesInItsColours) {
  // Text on most rows stays; one row is cut short.
  screen a, b;
  a.reset();
  for (int row = 1; row <= 25; ++row) {
    a.moveto(1, row);
    a.conwrite(row == 3 ? "a long line of text to be cleared away" : "stays");
  }
  b = a;
  for (int col = 2; col <= 38; ++col) b.at(col, 3).ch = ' ';
  for (bool bce : {true, false}) {
    termcaps t = ansi();
    t.bce = bce;
    emitter e(t);
    e.setsize(80, 25);
    e.frame(a, 0, 25, 80);
    std::string bytes = e.frame(b, 0, 25, 80);
    if (bce)
      EXPECT_EQ(bytes, "\x1b[3;3H\x1b[K\x1b[25;6H");
    else
      EXPECT_EQ(bytes.find("\x1b[K"), std::string::npos) << "an erase in the wrong colours";
  }
}

TEST(EmitterTest, LastCellNeverScrolls) {
  screen a = text(1, 1, ""), b = a;
  b.at(80, 25).ch = 'Z';
  // With the deferred wrap the cell is written plainly; without it, with the
  // margins off; where they cannot be turned off, not at all.
  struct {
    bool xenl;
    bool margins;
    const char* written;
  } cases[] = {{true, true, "Z"}, {false, true, "\x1b[?7lZ\x1b[?7h"}, {false, false, ""}};
  for (const auto& c : cases) {
    termcaps t = ansi();
    t.xenl = c.xenl;
    if (!c.margins) t.smam = t.rmam = "";
    emitter e(t);
    e.setsize(80, 25);
    e.frame(a, 0, 25, 80);
    screen hidden = b;
    hidden.cursor = false;
    std::string bytes = e.frame(hidden, 0, 25, 80);
    EXPECT_EQ(bytes,
              std::string("\x1b[?25l") + (*c.written ? "\x1b[25;80H\x1b[37m" : "") + c.written)
        << c.xenl << c.margins;
  }
}

TEST(EmitterTest, ForgetRepaintsWhole) {
  emitter e(ansi());
  e.setsize(80, 25);
  screen a = text(5, 5, "hello");
  EXPECT_EQ(e.frame(a, 0, 25, 80), "\x1b[0;40m\x1b[H\x1b[2J\x1b[5;5H\x1b[37mhello\x1b[?25h");
  EXPECT_EQ(e.frame(a, 0, 25, 80), "");
  e.forget();
  EXPECT_EQ(e.frame(a, 0, 25, 80), "\x1b[0;40m\x1b[H\x1b[2J\x1b[5;5H\x1b[37mhello\x1b[?25h");
}

TEST(EmitterTest, SyncWrapsFramesOnlyWhereAnnounced) {
  termcaps t = ansi();
  screen a = text(1, 1, ""), b = text(3, 3, "x");
  emitter plain(t);
  plain.setsize(80, 25);
  plain.usesync(true);  // not announced: off
  EXPECT_EQ(after(plain, a, b), "\x1b[3;3H\x1b[37mx");
  t.sync = "\x1b[?2026%?%p1%{1}%-%tl%eh%;";
  emitter synced(t);
  synced.setsize(80, 25);
  synced.usesync(true);
  EXPECT_EQ(after(synced, a, b), "\x1b[?2026h\x1b[3;3H\x1b[37mx\x1b[?2026l");
  EXPECT_EQ(synced.frame(b, 0, 25, 80), "") << "nothing to show, nothing wrapped";
}

namespace {

termcaps nomargins() {
  termcaps t = nohpa();
  t.am = t.xenl = false;
  return t;
}

termcaps nodeferredwrap() {
  termcaps t = ansi();
  t.xenl = false;
  return t;
}

struct wrapcase {
  const char* name;
  termcaps (*caps)();
  int col, row;       // the next cell written, 1-based
  const char* bytes;  // from the last column of row 5 to it
};

// After the last column of a row the cursor is where the terminal's margins
// put it: with auto margins it waits to wrap, or has wrapped, and terminals
// differ in where a relative move from there goes, so only an absolute move
// is safe; without them it stays on the last column.
const wrapcase wraps[] = {
    {"deferred_wrap_next_row", ansi, 2, 6, "\x1b[6;2H"},
    {"deferred_wrap_row_below", ansi, 78, 7, "\x1b[7;78H"},
    {"wrapped_next_row", nodeferredwrap, 2, 6, "\x1b[6;2H"},
    {"no_margins_next_row", nomargins, 78, 6, "\n\b\b"},
    {"no_margins_start_of_row", nomargins, 1, 6, "\n\r"},
};

struct WrapTest : ::testing::TestWithParam<wrapcase> {};

}  // namespace

TEST_P(WrapTest, CursorAfterTheLastColumn) {
  const wrapcase& w = GetParam();
  screen a = text(1, 1, "", false), b = a;
  b.at(80, 5).ch = 'X';
  b.at(w.col, w.row).ch = 'Y';
  emitter e(w.caps());
  e.setsize(80, 25);
  EXPECT_EQ(after(e, a, b), std::string("\x1b[5;80H\x1b[37mX") + w.bytes + "Y");
}

INSTANTIATE_TEST_SUITE_P(Emitter, WrapTest, ::testing::ValuesIn(wraps),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the description does not announce synchronized output, the terminal
// is asked; only an answer that it knows the mode turns the wrapping on.
TEST(EmitterTest, SyncByTheTerminalsAnswer) {
  screen a = text(1, 1, ""), b = text(3, 3, "x"), c = text(4, 4, "y");
  const struct {
    int value;
    bool wraps;
  } answers[] = {{0, false}, {1, true}, {2, true}, {3, false}, {4, false}};
  for (const auto& ans : answers) {
    SCOPED_TRACE(ans.value);
    emitter e(ansi());
    e.setsize(80, 25);
    e.usesync(true);
    EXPECT_EQ(e.syncquery(), "\x1b[?2026$p");
    e.frame(a, 0, 25, 80);
    e.syncanswer(ans.value);
    std::string bytes = e.frame(b, 0, 25, 80);
    EXPECT_EQ(bytes, ans.wraps ? "\x1b[?2026h\x1b[3;3H\x1b[37mx\x1b[?2026l" : "\x1b[3;3H\x1b[37mx");
    EXPECT_EQ(e.spent().sync, ans.wraps ? 16 : 0);
    // Asked twice, the first answer holds.
    e.syncanswer(ans.wraps ? 0 : 2);
    EXPECT_EQ(e.frame(c, 0, 25, 80).rfind("\x1b[?2026h", 0) == 0, ans.wraps);
  }
  // Not asked where frames are not to be wrapped, nor where the description
  // announces it; an answer then changes nothing.
  emitter off(ansi());
  off.setsize(80, 25);
  off.usesync(false);
  EXPECT_EQ(off.syncquery(), "");
  off.syncanswer(2);
  off.frame(a, 0, 25, 80);
  EXPECT_EQ(off.frame(b, 0, 25, 80), "\x1b[3;3H\x1b[37mx");
  termcaps t = ansi();
  t.sync = "\x1b[?2026%?%p1%{1}%-%tl%eh%;";
  emitter announced(t);
  announced.usesync(true);
  EXPECT_EQ(announced.syncquery(), "");
  // Nor where no clear would wipe what a terminal shows of a query it does
  // not know.
  emitter noclear(cuponly());
  noclear.usesync(true);
  EXPECT_EQ(noclear.syncquery(), "");
}

namespace {

// Every row of the screen on blue, a row of `letter` `count` long at its start.
screen bluerows(char letter, int count) {
  screen s;
  s.reset();
  s.attr = 0x17;
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col) {
      s.at(col, row).attr = 0x17;
      s.at(col, row).ch = col <= count ? letter : ' ';
    }
  s.cursor = false;
  return s;
}

}  // namespace

// A frame that changes much is drawn on a cleared screen where that is
// shorter than drawing over the old one, whatever the background, and over
// the old one where that is shorter.
TEST(EmitterTest, NewScreenClearedOnlyWhereShorter) {
  const struct {
    const char* name;
    screen before, after;
    bool cleared;
  } cases[] = {
      {"other text on every row", bluerows('a', 40), bluerows('b', 20), true},
      {"the same text longer", bluerows('a', 20), bluerows('a', 40), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    emitter e(ansi());
    e.setsize(80, 25);
    std::string bytes = after(e, c.before, c.after);
    EXPECT_EQ(bytes.find("\x1b[2J") != std::string::npos, c.cleared);
    // Cleared, the old text costs nothing: each row is its new text and a
    // move to the next row.
    if (c.cleared) {
      EXPECT_LT(bytes.size(), 25u * (20 + 3) + 16);
    }
  }
}

// After a redraw by someone else the line drawing mode is put back as the
// emitter left it, on as after a corner, off as after a letter.
TEST(EmitterTest, RestatePutsTheLineDrawingModeBackEitherWay) {
  termcaps t = ansi();
  t.utf8 = false;
  t.smacs = "\x1b(0";
  t.rmacs = "\x1b(B";
  t.acsc = "qqllxx";
  const struct {
    const char* last;
    const char* mode;
  } cases[] = {{"\xda", "\x1b(0"}, {"a", "\x1b(B"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    emitter e(t);
    e.setsize(80, 25);
    screen s = text(1, 1, "\xc4", false);
    s.conwrite(c.last);
    std::string drawn = e.frame(s, 0, 25, 80);
    ASSERT_NE(drawn.find("\x1b(0"), std::string::npos) << "no line drawing in the frame";
    std::string back = e.restate();
    EXPECT_NE(back.find(c.mode), std::string::npos);
    EXPECT_EQ(back.find(c.mode == t.smacs ? t.rmacs : t.smacs), std::string::npos);
  }
}

// A line drawing letter the terminal's description does not list comes out
// as the plain character that stands for it, never as a byte of nothing.
TEST(EmitterTest, LineDrawingTheTerminalLacksIsItsPlainCharacter) {
  termcaps t = ansi();
  t.utf8 = false;
  t.smacs = "\x1b(0";
  t.rmacs = "\x1b(B";
  t.acsc = "llxx";  // corners and upright lines, no level ones
  emitter e(t);
  e.setsize(80, 25);
  std::string drawn = e.frame(text(1, 1, "\xda\xc4\xb3", false), 0, 25, 80);
  EXPECT_EQ(drawn.find('\0'), std::string::npos);
  EXPECT_NE(drawn.find("\x1b(0l\x1b(B-\x1b(0x"), std::string::npos) << drawn;
}
