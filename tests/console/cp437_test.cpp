// Every cell byte reaches the terminal as a printable character.

#include "console/cp437.h"

#include <gtest/gtest.h>

using namespace zandrel;

TEST(Cp437, NoByteShowsAsAControlCharacter) {
  // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
  // never end.
  for (int b = 0; b < 256; ++b) {
    char32_t u = cp437glyph(static_cast<unsigned char>(b));
    EXPECT_GE(u, 0x20u) << b;
    // DEL and the C1 controls are barred; 0xA0 itself passes, since byte 255 gives the no-break
    // space.
    EXPECT_FALSE(u >= 0x7F && u < 0xA0) << b;
    char a = cp437ascii(static_cast<unsigned char>(b));
    EXPECT_GE(a, 0x20) << b;
    EXPECT_LT(a, 0x7F) << b;
  }
}

TEST(Cp437, GlyphsOfTheFrameAndTheControlBytes) {
  struct {
    unsigned char byte;
    char32_t glyph;
    char ascii;
  } cases[] = {
      {0, U' ', ' '},   {'A', U'A', 'A'}, {218, U'┌', '+'}, {196, U'─', '-'}, {191, U'┐', '+'},
      {179, U'│', '|'}, {192, U'└', '+'}, {217, U'┘', '+'}, {1, U'☺', '@'},   {27, U'←', '<'},
      {10, U'◙', 'o'},  {127, U'⌂', '^'}, {130, U'é', 'e'}, {156, U'£', 'L'}, {255, U'\u00A0', ' '},
  };
  for (const auto& c : cases) {
    // The cast makes a failure print the byte's number, not a raw character.
    EXPECT_EQ(cp437glyph(c.byte), c.glyph) << int(c.byte);
    EXPECT_EQ(cp437ascii(c.byte), c.ascii) << int(c.byte);
  }
}

TEST(Cp437, UnicodeBackToBytes) {
  EXPECT_EQ(cp437byte(U'é'), 130);
  EXPECT_EQ(cp437byte(U'x'), 'x');
  // The euro sign has no byte in this code page; -1 cannot be mistaken for one of 0 to 255.
  EXPECT_EQ(cp437byte(U'€'), -1);
}
