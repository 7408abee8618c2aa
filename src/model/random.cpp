#include "model/random.h"

namespace zandrel {

// The classic linear congruential generator, taking the well-mixed high bits.
int randomgen::draw() {
  state = (state * 1103515245UL + 12345UL) & 0xFFFFFFFFUL;
  return static_cast<int>((state >> 16) & 0x7FFF);
}

}  // namespace zandrel
