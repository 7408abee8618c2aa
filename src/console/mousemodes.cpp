#include "console/mousemodes.h"

#include <cstdlib>
#include <cstring>

#include "console/consolestate.h"
#include "console/writeall.h"

namespace zandrel {

namespace {

// Off in the reverse order: SGR form is only ever left with reporting.
constexpr char onbytes[] = "\033[?1000h\033[?1006h";
constexpr char offbytes[] = "\033[?1006l\033[?1000l";
constexpr char askbytes[] = "\033[?1000$p";

}  // namespace

void mousereporting(int fd, bool on) {
  if (on)
    writeall(fd, onbytes, sizeof onbytes - 1);
  else
    writeall(fd, offbytes, sizeof offbytes - 1);
}

void askmousemode(int fd) { writeall(fd, askbytes, sizeof askbytes - 1); }

bool mouseallowed() {
  const char* env = std::getenv("ZANDREL_MOUSE");
  return !theconsole().mouseforbidden && !(env && std::strcmp(env, "0") == 0);
}

void nomouse() { theconsole().mouseforbidden = true; }

}  // namespace zandrel
