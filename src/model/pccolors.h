#pragma once
// The sixteen colours of the PC's text mode, numbered as its attribute byte
// holds them (blue is bit 0, red bit 2; 8 and up are the bright ones). The
// console takes them by name; computed colours (a side's, say) stay numbers.

namespace zandrel {

enum class color : unsigned char {
  black = 0,
  blue = 1,
  green = 2,
  cyan = 3,
  red = 4,
  magenta = 5,
  brown = 6,
  lightgray = 7,
  darkgray = 8,
  lightblue = 9,
  lightgreen = 10,
  lightcyan = 11,
  lightred = 12,
  lightmagenta = 13,
  yellow = 14,
  white = 15,
};

}  // namespace zandrel
