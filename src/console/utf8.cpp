/*
 * Splits a code point into six-bit groups behind a lead byte that tells the length.
 */
#include "console/utf8.h"

namespace zandrel {

std::string utf8of(char32_t u) {
  std::string r;
  if (u < 0x80) {
    r.push_back(static_cast<char>(u));
  } else if (u < 0x800) {
    r.push_back(static_cast<char>(0xC0 | (u >> 6)));
    r.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  } else {
    // U+2588 gives the bytes E2, 96, 88.
    r.push_back(static_cast<char>(0xE0 | (u >> 12)));
    r.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
    r.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  }
  return r;
}

}  // namespace zandrel
