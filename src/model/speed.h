#pragma once
// The initial speed code, kept in speeddock of the first ship group only:
// code c is c x 10 + 10 percent, except 0, which is full speed as well.

#include <string>

namespace zandrel {

// "100%" for 0, otherwise the percentage and a percent sign.
std::string speedtext(unsigned char code);

// The code for a typed answer from 1 to 10 (2 to 10 are 20% to 100%).
unsigned char speedcode(int answer);

}  // namespace zandrel
