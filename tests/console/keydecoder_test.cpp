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
      {"Alt+x gives the key alone", "\x1bx", {'x'}},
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
      // Alt as Esc before a key's own sequence: the key alone.
      {"Alt+Up as Esc and Up", "\x1b\x1b[A", {0, 72}},
      {"Alt+F1 as Esc and F1", "\x1b\x1bOP", {0, 59}},
      {"Esc, then Alt+x", "\x1b\x1bx", {27, 'x'}},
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
      {"Alt+[ alone", {"\x1b[", "a"}, {'[', 'a'}},
      {"Alt+O alone", {"\x1bO", "a"}, {'O', 'a'}},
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
