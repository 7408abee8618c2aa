// Terminal byte sequences to PC key codes.

#include "console/keydecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zandrel;

namespace {

// Bytes that arrive as fast as they are read; a -1 among them, and the end,
// read as a wait that timed out.
struct feed : bytesource {
  std::vector<int> bytes;
  std::vector<int> waits;  // how long each read was allowed to wait
  size_t at = 0;
  int get(int waitms) override {
    waits.push_back(waitms);
    return at < bytes.size() ? bytes[at++] : -1;
  }
};

// Pieces sent with a pause longer than any wait between them.
std::vector<int> keysfor(const std::vector<std::string>& pieces, bool utf8 = true) {
  feed in;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) in.bytes.push_back(-1);
    for (unsigned char c : pieces[i]) in.bytes.push_back(c);
  }
  keydecoder d(utf8);
  std::vector<int> codes;
  while (in.at < in.bytes.size() || d.holding()) {
    unsigned char out[2];
    int n = d.decode(in, out);
    for (int i = 0; i < n; ++i) codes.push_back(out[i]);
  }
  return codes;
}

std::vector<int> keysfor(const std::string& sent, bool utf8 = true) {
  return keysfor(std::vector{sent}, utf8);
}

struct keycase {
  const char* name;
  std::string sent;
  std::vector<int> codes;
};

}  // namespace

TEST(KeyDecoder, SequencesGiveThePcCodes) {
  const keycase cases[] = {
      {"letter", "a", {'a'}},
      {"Enter as return", "\r", {13}},
      {"Enter as line feed", "\n", {13}},
      {"Backspace as delete", "\x7f", {8}},
      {"Backspace as ^H", "\b", {8}},
      {"Ctrl+C is a key", "\x03", {3}},
      {"Ctrl+Z is a key", "\x1a", {26}},
      {"Ctrl+Space never a lone 0", std::string(1, '\0'), {0, 3}},
      {"lone Esc", "\x1b", {27}},
      {"Esc twice", "\x1b\x1b", {27, 27}},
      {"Up", "\x1b[A", {0, 72}},
      {"Down", "\x1b[B", {0, 80}},
      {"Right", "\x1b[C", {0, 77}},
      {"Left", "\x1b[D", {0, 75}},
      {"Up in application mode", "\x1bOA", {0, 72}},
      {"Home", "\x1b[H", {0, 71}},
      {"End", "\x1b[F", {0, 79}},
      {"Home VT", "\x1b[1~", {0, 71}},
      {"End VT", "\x1b[4~", {0, 79}},
      {"Home rxvt", "\x1b[7~", {0, 71}},
      {"Insert", "\x1b[2~", {0, 82}},
      {"Delete", "\x1b[3~", {0, 83}},
      {"Page Up", "\x1b[5~", {0, 73}},
      {"Page Down", "\x1b[6~", {0, 81}},
      {"F1", "\x1bOP", {0, 59}},
      {"F4", "\x1bOS", {0, 62}},
      {"F1 VT", "\x1b[11~", {0, 59}},
      {"F1 Linux console", "\x1b[[A", {0, 59}},
      {"F5", "\x1b[15~", {0, 63}},
      {"F10", "\x1b[21~", {0, 68}},
      {"F11", "\x1b[23~", {0, 133}},
      {"F12", "\x1b[24~", {0, 134}},
      {"Ctrl+Left", "\x1b[1;5D", {0, 115}},
      {"Ctrl+Right", "\x1b[1;5C", {0, 116}},
      {"Ctrl+Left rxvt", "\x1bOd", {0, 115}},
      {"Ctrl+Page Up", "\x1b[5;5~", {0, 132}},
      {"Shift+F1", "\x1b[1;2P", {0, 84}},
      {"Shift+Tab", "\x1b[Z", {0, 15}},
      {"keypad Enter", "\x1bOM", {13}},
      {"keypad digit", "\x1bOr", {'2'}},
      {"Alt+x is Esc, then x", "\x1bx", {27, 'x'}},
      {"Esc before a character keeps both", "\x1bs", {27, 's'}},
      {"Esc before Enter keeps both", "\x1b\r", {27, 13}},
      {"Esc before Backspace keeps both", "\x1b\x7f", {27, 8}},
      {"Esc before a UTF-8 character keeps both", "\x1b\xc3\xa9", {27, 130}},
      {"Esc before Ctrl+Space keeps both", std::string("\x1b\0", 2), {27, 0, 3}},
      {"unknown sequence dropped whole", "\x1b[99~q", {'q'}},
      {"mouse report dropped whole", "\x1b[<0;12;5Mz", {'z'}},
      {"focus report dropped", "\x1b[I", {}},
      {"too long a sequence dropped", "\x1b[" + std::string(40, '1') + "~k", {'k'}},
      {"cut off sequence dropped", "\x1b[1;", {}},
      {"key codes report", "\x1b[27u", {27}},
      {"UTF-8 e acute", "\xc3\xa9", {130}},
      {"UTF-8 pound", "\xc2\xa3", {156}},
      {"UTF-8 without a glyph dropped",
       "\xe2\x82\xac"
       "a",
       {'a'}},
      {"stray continuation byte dropped",
       "\x80"
       "b",
       {'b'}},
      {"broken UTF-8 keeps the next key",
       "\xc3"
       "c",
       {'c'}},
      {"arrow then letters", "\x1b[AHi", {0, 72, 'H', 'i'}},
      // xterm's modifiers: 2 Shift, 3 Alt, 5 Ctrl; Ctrl wins over Alt over Shift.
      {"Shift+Up has no code of its own", "\x1b[1;2A", {0, 72}},
      {"Alt+Up", "\x1b[1;3A", {0, 152}},
      {"Alt+Home", "\x1b[1;3H", {0, 151}},
      {"Alt+F1", "\x1b[1;3P", {0, 104}},
      {"Alt+Delete", "\x1b[3;3~", {0, 163}},
      {"Ctrl+Alt+Left is Ctrl+Left", "\x1b[1;7D", {0, 115}},
      {"Ctrl+F1", "\x1b[1;5P", {0, 94}},
      {"Ctrl+F1 VT", "\x1b[11;5~", {0, 94}},
      {"Ctrl+Page Down", "\x1b[6;5~", {0, 118}},
      {"Shift+F11", "\x1b[23;2~", {0, 135}},
      {"Ctrl+F11", "\x1b[23;5~", {0, 137}},
      {"Alt+F11", "\x1b[23;3~", {0, 139}},
      {"Shift+F12", "\x1b[24;2~", {0, 136}},
      {"Shift+F1 with the modifier after O", "\x1bO2P", {0, 84}},
      {"Ctrl+F1 with the modifier after O", "\x1bO5P", {0, 94}},
      // rxvt and the Linux console.
      {"Shift+F3 Linux console", "\x1b[25~", {0, 86}},
      {"Shift+F10 Linux console", "\x1b[34~", {0, 93}},
      {"Shift+Up rxvt", "\x1b[a", {0, 72}},
      {"Ctrl+Home rxvt", "\x1b[7^", {0, 119}},
      {"Ctrl+Delete rxvt", "\x1b[3^", {0, 147}},
      {"Ctrl+Shift+F3 rxvt is Ctrl+F3", "\x1b[25^", {0, 96}},
      {"Ctrl+Shift+F1 rxvt is Ctrl+F1", "\x1b[11@", {0, 94}},
      {"Shift+Home rxvt", "\x1b[7$", {0, 71}},
      {"Shift+Delete rxvt", "\x1b[3$", {0, 83}},
      {"Shift+F11 rxvt", "\x1b[23$", {0, 135}},
      {"Shift+Home rxvt keeps the next key", "\x1b[7$D", {0, 71, 'D'}},
      {"a report with $ inside dropped whole", "\x1b[?1;2$yq", {'q'}},
      // Alt as Esc before a key's own sequence: Esc, then the key.
      {"Alt+Up as Esc and Up", "\x1b\x1b[A", {27, 0, 72}},
      {"Alt+F1 as Esc and F1", "\x1b\x1bOP", {27, 0, 59}},
      {"Esc before keypad 9", "\x1b\x1bOy", {27, '9'}},
      {"Esc, then Alt+x", "\x1b\x1bx", {27, 27, 'x'}},
      {"Esc three times", "\x1b\x1b\x1b", {27, 27, 27}},
      // A sequence too long for a key never takes the keys after it.
      {"too long a sequence keeps an Enter after it", "\x1b[" + std::string(40, '1') + "\r", {13}},
      {"too long a sequence keeps an arrow after it",
       "\x1b[" + std::string(40, '1') + "\x1b[A",
       {0, 72}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(keysfor(c.sent), c.codes);
  }
}

// The keys and forms the cases above leave out, one of each, so that a wrong
// row of the decoder's tables shows.
TEST(KeyDecoder, EveryKeyOfEachFormGivesItsPcCode) {
  const keycase cases[] = {
      // The cursor keys and F1 to F4 after "O", and with xterm's modifiers.
      {"Down in application mode", "\x1bOB", {0, 80}},
      {"Right in application mode", "\x1bOC", {0, 77}},
      {"Left in application mode", "\x1bOD", {0, 75}},
      {"Home in application mode", "\x1bOH", {0, 71}},
      {"End in application mode", "\x1bOF", {0, 79}},
      {"F2", "\x1bOQ", {0, 60}},
      {"F3", "\x1bOR", {0, 61}},
      {"Ctrl+Up", "\x1b[1;5A", {0, 141}},
      {"Ctrl+Down", "\x1b[1;5B", {0, 145}},
      {"Ctrl+Home", "\x1b[1;5H", {0, 119}},
      {"Ctrl+End", "\x1b[1;5F", {0, 117}},
      {"Alt+Down", "\x1b[1;3B", {0, 160}},
      {"Alt+Right", "\x1b[1;3C", {0, 157}},
      {"Alt+Left", "\x1b[1;3D", {0, 155}},
      {"Alt+End", "\x1b[1;3F", {0, 159}},
      {"Ctrl+F2", "\x1b[1;5Q", {0, 95}},
      {"Alt+F3", "\x1b[1;3R", {0, 106}},
      {"Shift+F4", "\x1b[1;2S", {0, 87}},
      {"Ctrl+Shift+Up is Ctrl+Up", "\x1b[1;6A", {0, 141}},
      {"Alt+Shift+Down is Alt+Down", "\x1b[1;4B", {0, 160}},
      // Keys by their number.
      {"End rxvt", "\x1b[8~", {0, 79}},
      {"F2 VT", "\x1b[12~", {0, 60}},
      {"F3 VT", "\x1b[13~", {0, 61}},
      {"F4 VT", "\x1b[14~", {0, 62}},
      {"F6", "\x1b[17~", {0, 64}},
      {"F7", "\x1b[18~", {0, 65}},
      {"F8", "\x1b[19~", {0, 66}},
      {"F9", "\x1b[20~", {0, 67}},
      {"Ctrl+Insert", "\x1b[2;5~", {0, 146}},
      {"Alt+Insert", "\x1b[2;3~", {0, 162}},
      {"Alt+Page Up", "\x1b[5;3~", {0, 153}},
      {"Alt+Page Down", "\x1b[6;3~", {0, 161}},
      {"Alt+F5", "\x1b[15;3~", {0, 108}},
      {"Shift+F10", "\x1b[21;2~", {0, 93}},
      {"Ctrl+F10", "\x1b[21;5~", {0, 103}},
      {"Alt+F10", "\x1b[21;3~", {0, 113}},
      {"Ctrl+F12", "\x1b[24;5~", {0, 138}},
      {"Alt+F12", "\x1b[24;3~", {0, 140}},
      {"Shift+F4 Linux console", "\x1b[26~", {0, 87}},
      {"Shift+F5 Linux console", "\x1b[28~", {0, 88}},
      {"Shift+F6 Linux console", "\x1b[29~", {0, 89}},
      {"Shift+F7 Linux console", "\x1b[31~", {0, 90}},
      {"Shift+F8 Linux console", "\x1b[32~", {0, 91}},
      {"Shift+F9 Linux console", "\x1b[33~", {0, 92}},
      {"no key numbered 27", "\x1b[27~", {}},
      {"a third number is no key", "\x1b[1;5;3A", {}},
      {"nor after a key's number", "\x1b[5;3;1~", {}},
      // rxvt's arrows and the Linux console's function keys.
      {"Shift+Down rxvt", "\x1b[b", {0, 80}},
      {"Shift+Right rxvt", "\x1b[c", {0, 77}},
      {"Shift+Left rxvt", "\x1b[d", {0, 75}},
      {"Ctrl+Up rxvt", "\x1bOa", {0, 141}},
      {"Ctrl+Down rxvt", "\x1bOb", {0, 145}},
      {"Ctrl+Right rxvt", "\x1bOc", {0, 116}},
      {"F2 Linux console", "\x1b[[B", {0, 60}},
      {"F3 Linux console", "\x1b[[C", {0, 61}},
      {"F4 Linux console", "\x1b[[D", {0, 62}},
      {"F5 Linux console", "\x1b[[E", {0, 63}},
      {"no F6 on the Linux console", "\x1b[[Fx", {'x'}},
      // The keypad in application mode, from one end of its range to the other.
      {"keypad star", "\x1bOj", {'*'}},
      {"keypad minus", "\x1bOm", {'-'}},
      {"keypad slash", "\x1bOo", {'/'}},
      {"keypad 0", "\x1bOp", {'0'}},
      {"keypad plus", "\x1bOk", {'+'}},
      {"keypad comma", "\x1bOl", {','}},
      {"keypad point", "\x1bOn", {'.'}},
      {"keypad 1", "\x1bOq", {'1'}},
      {"keypad 3", "\x1bOs", {'3'}},
      {"keypad 4", "\x1bOt", {'4'}},
      {"keypad 5", "\x1bOu", {'5'}},
      {"keypad 6", "\x1bOv", {'6'}},
      {"keypad 7", "\x1bOw", {'7'}},
      {"keypad 8", "\x1bOx", {'8'}},
      {"keypad 9", "\x1bOy", {'9'}},
      // A key by its code.
      {"Enter by its code", "\x1b[13u", {13}},
      {"line feed by its code is Enter", "\x1b[10u", {13}},
      {"a letter by its code", "\x1b[97u", {'a'}},
      {"no modifier held", "\x1b[9;1u", {9}},
      {"Ctrl+a by its code has no PC code", "\x1b[97;5u", {}},
      {"no code 0", "\x1b[0u", {}},
      {"no code past ASCII", "\x1b[127u", {}},
      // The longest sequence taken and the one byte too long.
      {"thirty-one parameter bytes are a key", "\x1b[" + std::string(30, '0') + "1~", {0, 71}},
      {"thirty-two are dropped", "\x1b[" + std::string(31, '0') + "1~k", {'k'}},
      // A space is no control byte: what is dropped goes on past it.
      {"a space in what is dropped", "\x1b[" + std::string(32, '0') + " 1~k", {'k'}},
      // A control byte where a sequence goes on is the next key.
      {"Enter inside a sequence", "\x1b[1;5\r", {13}},
      {"Enter after ESC [ [", "\x1b[[\r", {13}},
      {"Enter after ESC O", "\x1bO\r", {13}},
      // UTF-8 of three and four bytes, and leads no character has.
      {"UTF-8 light shade", "\xe2\x96\x91", {176}},
      {"UTF-8 of four bytes without a glyph dropped",
       "\xf0\x9f\x98\x80"
       "d",
       {'d'}},
      {"overlong lead dropped",
       "\xc0\x80"
       "e",
       {'e'}},
      {"lead past Unicode dropped",
       "\xf5\x80\x80\x80"
       "f",
       {'f'}},
      // A character in more bytes than it needs is no character: no letter
      // comes of it.
      {"overlong A in three bytes dropped",
       "\xe0\x81\x81"
       "g",
       {'g'}},
      {"overlong T in four bytes dropped",
       "\xf0\x80\x81\x94"
       "h",
       {'h'}},
      {"overlong light shade in four bytes dropped",
       "\xf0\x82\x96\x91"
       "i",
       {'i'}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(keysfor(c.sent), c.codes);
  }
}

// A pause tells a key typed after Esc from a sequence: what came before the
// pause is a key by itself.
TEST(KeyDecoder, PausesEndWhatCameBefore) {
  const struct {
    const char* name;
    std::vector<std::string> pieces;
    std::vector<int> codes;
  } cases[] = {
      {"Esc, then a letter", {"\x1b", "x"}, {27, 'x'}},
      {"Esc, then an arrow", {"\x1b", "\x1b[A"}, {27, 0, 72}},
      {"Alt+[ is Esc, then [", {"\x1b[", "a"}, {27, '[', 'a'}},
      {"Alt+O is Esc, then O", {"\x1bO", "a"}, {27, 'O', 'a'}},
      {"Esc and a letter together, then a letter", {"\x1bs", "a"}, {27, 's', 'a'}},
      {"a sequence cut off by the pause is dropped", {"\x1b[1;", "5A"}, {'5', 'A'}},
      {"Esc twice, then an arrow", {"\x1b\x1b", "\x1b[B"}, {27, 27, 0, 80}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(keysfor(c.pieces), c.codes);
  }
}

TEST(KeyDecoder, WithoutUtf8HighBytesAreLatin1) {
  EXPECT_EQ(keysfor("\xe9", false), std::vector<int>{130});
  EXPECT_EQ(keysfor("\x80", false), std::vector<int>{});
}

// A lone Esc must come through without a noticeable delay: the decoder may
// wait for a following byte only briefly.
TEST(KeyDecoder, LoneEscWaitsOnlyBriefly) {
  feed in;
  in.bytes = {27};
  keydecoder d(true);
  unsigned char out[2];
  ASSERT_EQ(d.decode(in, out), 1);
  EXPECT_EQ(out[0], 27);
  ASSERT_EQ(in.waits.size(), 2u);
  EXPECT_LT(in.waits[0], 0);  // the first byte is waited for as long as it takes
  EXPECT_GE(in.waits[1], 0);
  EXPECT_LT(in.waits[1], 100);
}

namespace {

// Bytes that arrive at given times (ms) on a clock the reads move on: a read
// that may wait less than the time to the next byte gives -1, as a pause.
struct timedfeed : bytesource {
  std::vector<std::pair<long, int>> bytes;
  long now = 0;
  size_t at = 0;
  int get(int waitms) override {
    if (at == bytes.size()) return -1;
    long due = bytes[at].first;
    if (due > now) {
      if (waitms >= 0 && due - now > waitms) {
        now += waitms;
        return -1;
      }
      now = due;
    }
    return bytes[at++].second;
  }
  // The text, its bytes from `split` on arriving `gap` ms after the rest.
  timedfeed(const std::string& text, size_t split = 0, long gap = 0) {
    for (size_t i = 0; i < text.size(); ++i)
      bytes.emplace_back(i >= split ? gap : 0, static_cast<unsigned char>(text[i]));
  }
};

// Everything decoded, in order: a key code as its number, a mouse event as
// what it was, a mode answer as mode=state.
std::vector<std::string> eventsfor(bytesource& in, bool more(bytesource&)) {
  keydecoder d(true);
  std::vector<std::string> got;
  while (more(in) || d.holding()) {
    unsigned char out[2];
    int n = d.decode(in, out);
    if (n == keydecoder::mouse) {
      const mouseevent& e = d.event();
      const char* what[] = {"press", "release", "wheelup", "wheeldown"};
      got.push_back(std::string(what[e.what]) + std::to_string(e.button) + "@" +
                    std::to_string(e.col) + "," + std::to_string(e.row));
    } else if (n == keydecoder::modeanswer) {
      got.push_back("mode" + std::to_string(d.answer().mode) + "=" +
                    std::to_string(d.answer().state));
    }
    for (int i = 0; i < n; ++i) got.push_back(std::to_string(out[i]));
  }
  return got;
}

std::vector<std::string> eventsfor(timedfeed in) {
  return eventsfor(in, [](bytesource& b) {
    auto& t = static_cast<timedfeed&>(b);
    return t.at < t.bytes.size();
  });
}

using events = std::vector<std::string>;

struct reportcase {
  const char* name;
  std::string sent;
  events got;  // before the "z" every case ends in
};

// Mouse reports of both forms, the good and the dropped, each followed by a
// letter that must come through as itself.
const reportcase reports[] = {
    // SGR: ESC [ < button ; column ; row, M pressed, m released.
    {"left pressed", "\x1b[<0;12;5M", {"press1@12,5"}},
    {"left released", "\x1b[<0;12;5m", {"release1@12,5"}},
    {"middle pressed", "\x1b[<1;3;4M", {"press2@3,4"}},
    {"right pressed", "\x1b[<2;3;4M", {"press3@3,4"}},
    {"right released", "\x1b[<2;3;4m", {"release3@3,4"}},
    {"wheel up", "\x1b[<64;30;10M", {"wheelup0@30,10"}},
    {"wheel down", "\x1b[<65;30;10M", {"wheeldown0@30,10"}},
    {"with Shift", "\x1b[<4;1;1M", {"press1@1,1"}},
    {"with Alt", "\x1b[<8;1;1M", {"press1@1,1"}},
    {"with Ctrl", "\x1b[<16;80;25M", {"press1@80,25"}},
    {"Ctrl and the wheel", "\x1b[<81;2;2M", {"wheeldown0@2,2"}},
    {"beyond 223 cells", "\x1b[<0;320;120M", {"press1@320,120"}},
    {"a motion dropped", "\x1b[<32;5;5M", {}},
    {"a motion without a button dropped", "\x1b[<35;5;5M", {}},
    {"the wheel sideways dropped", "\x1b[<66;5;5M", {}},
    {"a button past the third dropped", "\x1b[<128;5;5M", {}},
    {"a wheel released dropped", "\x1b[<64;5;5m", {}},
    {"no button 3 pressed", "\x1b[<3;5;5M", {}},
    {"two numbers dropped", "\x1b[<0;12M", {}},
    {"four numbers dropped", "\x1b[<0;12;5;7M", {}},
    {"an empty number dropped", "\x1b[<0;;5M", {}},
    {"no button dropped", "\x1b[<;1;1M", {}},
    {"column 0 dropped", "\x1b[<0;0;5M", {}},
    {"row 0 dropped", "\x1b[<0;5;0M", {}},
    {"six digits dropped", "\x1b[<0;123456;1M", {}},
    {"a colon inside dropped", "\x1b[<0;1:2;1M", {}},
    {"another final byte dropped", "\x1b[<0;1;1X", {}},
    {"overlong dropped whole", "\x1b[<0;" + std::string(40, '1') + ";1M", {}},
    {"cut off by Enter, which stays", "\x1b[<0;1\r", {"13"}},
    // The older form: ESC [ M and three bytes, each 32 more than its value.
    {"old form left pressed", "\x1b[M !!", {"press1@1,1"}},
    {"old form right pressed", "\x1b[M\"*+", {"press3@10,11"}},
    {"old form released", "\x1b[M#*+", {"release0@10,11"}},
    {"old form wheel up", "\x1b[M`*+", {"wheelup0@10,11"}},
    {"old form wheel down", "\x1b[Ma*+", {"wheeldown0@10,11"}},
    {"old form at its last cell", "\x1b[M \xff\xff", {"press1@223,223"}},
    {"old form at column 0 dropped", "\x1b[M  !", {}},
    {"old form motion dropped", "\x1b[M@!!", {}},
    {"old form cut by Enter, which stays", "\x1b[M \r", {"13"}},
    // A terminal's answer to a mode query.
    {"mode known and reset", "\x1b[?1000;2$y", {"mode1000=2"}},
    {"mode unknown", "\x1b[?1000;0$y", {"mode1000=0"}},
    {"an answer without its state dropped", "\x1b[?1000$y", {}},
    {"an answer without its $ dropped", "\x1b[?1000;2y", {}},
    {"synchronized output known and set", "\x1b[?2026;1$y", {"mode2026=1"}},
    {"synchronized output always reset", "\x1b[?2026;4$y", {"mode2026=4"}},
    {"an answer to a mode not private dropped", "\x1b[2026;1$y", {}},
    {"an answer with another final byte dropped", "\x1b[?2026;1$z", {}},
};

}  // namespace

TEST(KeyDecoder, MouseReportsAreEventsOrDroppedWhole) {
  for (const auto& c : reports) {
    SCOPED_TRACE(c.name);
    events want = c.got;
    want.push_back("122");
    EXPECT_EQ(eventsfor(timedfeed(c.sent + "z")), want);
  }
}

// Split at every byte, the rest arriving a moment later (20 ms: a busy link),
// a report is one event and never keys; once its form is plain (ESC [ < or
// ESC [ M) even half a second between its pieces, longer than any key's
// sequence waits, keeps it whole.
TEST(KeyDecoder, MouseReportsInPiecesStayWhole) {
  for (const auto& c : reports) {
    SCOPED_TRACE(c.name);
    std::string sent = c.sent + "z";
    events want = c.got;
    want.push_back("122");
    for (size_t split = 1; split < sent.size(); ++split) {
      SCOPED_TRACE(split);
      EXPECT_EQ(eventsfor(timedfeed(sent, split, 20)), want);
      if (split >= 3 && (sent[2] == '<' || sent[2] == 'M')) {
        EXPECT_EQ(eventsfor(timedfeed(sent, split, 500)), want);
      }
    }
  }
}

TEST(KeyDecoder, MouseReportsAmongKeys) {
  EXPECT_EQ(
      eventsfor(timedfeed("a\x1b[<0;1;2Mb\x1b[A\x1b[<0;1;2m\x1b\x1b[M !!\r")),
      (events{"97", "press1@1,2", "98", "0", "72", "release1@1,2", "27", "press1@1,1", "13"}));
  // A pause inside a key's sequence still drops it: only reports wait longer.
  EXPECT_EQ(eventsfor(timedfeed("\x1b[1;5A", 4, 500)), (events{"53", "65"}));
}
