#include "console/mousemodes.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "console/consolestate.h"

namespace zandrel {

namespace {

// Off in the reverse order: SGR form is only ever left with reporting.
constexpr char onbytes[] = "\033[?1000h\033[?1006h";
constexpr char offbytes[] = "\033[?1006l\033[?1000l";
constexpr char askbytes[] = "\033[?1000$p";

// The whole of it, as write(2) allows in a signal handler; a terminal that is
// gone takes nothing and is left.
void send(int fd, const char* bytes, size_t n) {
  while (n > 0) {
    ssize_t w = write(fd, bytes, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    bytes += w;
    n -= static_cast<size_t>(w);
  }
}

}  // namespace

void mousereporting(int fd, bool on) {
  if (on)
    send(fd, onbytes, sizeof onbytes - 1);
  else
    send(fd, offbytes, sizeof offbytes - 1);
}

void askmousemode(int fd) { send(fd, askbytes, sizeof askbytes - 1); }

bool mouseallowed() {
  const char* env = std::getenv("ZANDREL_MOUSE");
  return !theconsole().mouseforbidden && !(env && std::strcmp(env, "0") == 0);
}

void nomouse() { theconsole().mouseforbidden = true; }

}  // namespace zandrel
