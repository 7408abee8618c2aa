#pragma once
// Code page 437, the PC's character set, in Unicode and in plain ASCII.

namespace zandrel {

// The Unicode character a cell byte shows as. 0 shows as a blank; the control
// bytes 1 to 31 and 127 show as their PC glyphs, never as controls.
char32_t cp437glyph(unsigned char c);

// The nearest printable ASCII character, for terminals without Unicode.
char cp437ascii(unsigned char c);

// The byte whose glyph is u, or -1 when code page 437 has none.
int cp437byte(char32_t u);

}  // namespace zandrel
