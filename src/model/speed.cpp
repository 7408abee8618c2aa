#include "model/speed.h"

#include "console/console.h"

namespace zandrel {

std::string speedtext(unsigned char code) {
  if (code == 0) return "100%";
  return std::to_string(code * 10 + 10) + "%";
}

void showspeed(unsigned char code) { outwrite(speedtext(code).c_str()); }

unsigned char speedcode(int answer) { return static_cast<unsigned char>(answer - 1); }

}  // namespace zandrel
