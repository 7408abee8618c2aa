// Terminal byte sequences to PC key codes.

#include "ui/keydecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zandrel;

namespace {

// Bytes that all arrive at once; a gap in the stream reads as a wait that
// timed out.
struct feed : bytesource {
  // One entry per byte, held as an int so that values 0 to 255 stay apart from the -1 that get()
  // returns for a wait that ran out.
  std::vector<int> bytes;
  std::vector<int> waits;  // how long each read was allowed to wait
  size_t at = 0;
  // Past the end, each call gives -1 and leaves at where it is, so at never exceeds the size and
  // keysfor can compare the two to see that the input is used up.
  int get(int waitms) override {
    waits.push_back(waitms);
    return at < bytes.size() ? bytes[at++] : -1;
  }
};

// Runs the decoder until the feed is used up and nothing is held. Both conditions count: the last
// byte may have been read while the decoder still holds something to give out.
std::vector<int> keysfor(const std::string& sent, bool utf8 = true) {
  feed in;
  // Going through unsigned char keeps bytes from 0x80 up positive; as a signed char, 0xff would
  // become -1 and read as a timeout.
  for (unsigned char c : sent) in.bytes.push_back(c);
  keydecoder d(utf8);
  std::vector<int> codes;
  while (in.at < in.bytes.size() || d.holding()) {
    unsigned char out[2];
    // One call gives up to two codes: Up adds 0 and then 72, a letter adds one, and a dropped
    // sequence may add none.
    int n = d.decode(in, out);
    for (int i = 0; i < n; ++i) codes.push_back(out[i]);
  }
  return codes;
}

struct keycase {
  const char* name;
  // A std::string rather than a C string, because the Ctrl+Space case sends a zero byte, which
  // would end a C string at once.
  std::string sent;
  std::vector<int> codes;
};

}  // namespace

TEST(KeyDecoder, SequencesGiveThePcCodes) {
  // Keys without a character give 0 and then a second code. Cases that drop something mostly end
  // in a plain letter, which shows that decoding resumes at the right byte: "\x1b[99~q" must give
  // q alone, not 99, ~ or a lost q. Literals such as "\xac" "a" are split because a hex escape
  // would otherwise take in the letter after it.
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
      {"UTF-8 without a glyph dropped", "\xe2\x82\xac" "a", {'a'}},
      {"stray continuation byte dropped", "\x80" "b", {'b'}},
      {"broken UTF-8 keeps the next key", "\xc3" "c", {'c'}},
      {"arrow then letters", "\x1b[AHi", {0, 72, 'H', 'i'}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(keysfor(c.sent), c.codes);
  }
}

TEST(KeyDecoder, WithoutUtf8HighBytesAreLatin1) {
  // The single byte 0xe9 is e acute in Latin-1 and gives 130, the same code its two-byte UTF-8
  // form gives above.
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
  // One read for the Esc and one to see whether a sequence follows; the feed answers the second
  // with -1. The assertion also guards the two indexes below.
  ASSERT_EQ(in.waits.size(), 2u);
  EXPECT_LT(in.waits[0], 0);  // the first byte is waited for as long as it takes
  // A negative wait here would hold the Esc back until another key came.
  EXPECT_GE(in.waits[1], 0);
  EXPECT_LT(in.waits[1], 100);
}
