#pragma once
// What the object group editor shows of a record's position and quantity,
// for that editor and the listing alike.

#include <string>

namespace zandrel {

// "X:%5.2f  Y:%5.2f  Z:%5.2f" in kilometres.
std::string objpositiontext(const unsigned char* rec);
// The objects the group stands for: a mine group's quantity counts one side
// of a square field.
int objectcount(const unsigned char* rec);

}  // namespace zandrel
