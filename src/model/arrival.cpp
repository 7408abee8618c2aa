/*
 * Converts between a stored arrival delay code and its text or time; a typed delay only ever
 * becomes 0 or 21 to 255.
 */
#include "model/arrival.h"

#include <algorithm>
#include <cstdio>

namespace zandrel {

namespace {

constexpr int minutecodes = 20;  // codes 1 to 20 count minutes
constexpr int step = 6;          // seconds per code above 20

}  // namespace

std::string arrivaltext(unsigned char code) {
  char text[32];
  if (code == 0) return "Initial";
  if (code <= minutecodes) {
    std::snprintf(text, sizeof text, "%d minutes", code + 1);
  } else {
    int t = (code - minutecodes) * step;
    std::snprintf(text, sizeof text, "%d min, %d sec", t / 60, t % 60);
  }
  return text;
}

unsigned char arrivalcode(int minutes, int seconds) {
  long t = minutes * 60L + seconds;
  if (t == 0) return 0;
  // The remainder is dropped: 5 min 3 sec is 303 / 6 + 20 = 70, shown as 5 min, 0 sec.
  return static_cast<unsigned char>(std::clamp(t / step + minutecodes, minutecodes + 1L, 255L));
}

}  // namespace zandrel
