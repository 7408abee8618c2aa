/*
 * Stores a typed answer one lower and shows it as a percentage: 5 becomes 4, then "50%".
 */
#include "model/speed.h"

namespace zandrel {

std::string speedtext(unsigned char code) {
  if (code == 0) return "100%";
  return std::to_string(code * 10 + 10) + "%";
}

unsigned char speedcode(int answer) { return static_cast<unsigned char>(answer - 1); }

}  // namespace zandrel
