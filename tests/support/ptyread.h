#pragma once
// Reading what a pseudo-terminal's program side has sent, for the tests and
// the rendering benchmark.

#include <poll.h>
#include <unistd.h>

#include <cstdio>

namespace zandrel::fixture {

// Everything sent since the last call, without waiting for more: its length
// in bytes, and the bytes themselves to dump when it is given.
inline long drainpty(int master, std::FILE* dump = nullptr) {
  long total = 0;
  char chunk[65536];
  for (;;) {
    struct pollfd p {
      master, POLLIN, 0
    };
    if (poll(&p, 1, 0) <= 0) return total;
    ssize_t n = read(master, chunk, sizeof chunk);
    if (n <= 0) return total;
    if (dump) std::fwrite(chunk, 1, static_cast<size_t>(n), dump);
    total += n;
  }
}

}  // namespace zandrel::fixture
