/*
 * Repeats write(2) from wherever the last one stopped.
 */
#include "console/writeall.h"

#include <unistd.h>

#include <cerrno>

namespace zandrel {

void writeall(int fd, const char* bytes, size_t n) {
  while (n > 0) {
    ssize_t w = write(fd, bytes, n);
    // EAGAIN spins here until a nonblocking descriptor has room.
    if (w < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (w <= 0) return;
    bytes += w;
    n -= static_cast<size_t>(w);
  }
}

}  // namespace zandrel
