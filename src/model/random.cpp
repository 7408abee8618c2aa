#include "model/random.h"

namespace zandrel {

namespace {
unsigned long state = 1;
}

void seedrandom(unsigned seed) { state = seed; }

// The classic linear congruential generator, taking the well-mixed high bits.
int draw() {
  state = (state * 1103515245UL + 12345UL) & 0xFFFFFFFFUL;
  return static_cast<int>((state >> 16) & 0x7FFF);
}

}  // namespace zandrel
