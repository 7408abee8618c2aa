#pragma once
// All of a buffer to a descriptor, for the frames and the terminal's modes
// alike; with write(2) alone, so a signal handler may call it too.

#include <cstddef>

namespace zandrel {

// Writes the n bytes at bytes to fd, again after an interrupted or a partial
// write; a terminal that is gone takes nothing and is left.
void writeall(int fd, const char* bytes, size_t n);

}  // namespace zandrel
