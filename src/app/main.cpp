// Program entry on a real terminal: the command line, the terminal set up and
// given back on every way out, and the exit status.

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/program.h"
#include "console/console.h"
#include "console/cursesterminal.h"
#include "console/leave.h"
#include "console/signals.h"
#include "files/emergency.h"
#include "screens/usage.h"

using namespace zandrel;

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
      std::fputs(usagetext, stdout);
      return 0;
    }
    if (!std::strcmp(argv[i], "--version")) {
      std::printf("zandrel %s\n", ZANDREL_VERSION);
      return 0;
    }
    if (!std::strcmp(argv[i], "--recover")) {  // not a start name: out of the arguments
      recovernextload();
      std::copy(argv + i + 1, argv + argc + 1, argv + i);
      --argc;
      --i;
      continue;
    }
    if (argv[i][0] == '-' && argv[i][1] == '-') {
      std::fprintf(stderr, "zandrel: unknown option %s\n%s", argv[i], usagetext);
      return 2;
    }
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fprintf(stderr, "zandrel: standard input and output must be a terminal\n");
    return 1;
  }

  // A save beyond a file size limit is told "File too large" and the editor
  // goes on, rather than being ended with all its changes.
  std::signal(SIGXFSZ, SIG_IGN);

  int status = 0, sig = 0;
  std::string kept;
  try {
    cursesterminal term;
    useterminal(&term);
    bool finished = false;
    try {
      status = zandrel::zandrel(argc, argv);
      finished = true;
    } catch (const leaving& l) {
      status = l.status;
      sig = l.signal;
      // Ended from outside, perhaps with the terminal gone: changes not yet
      // saved go beside the mission's files before anything else. SIGINT is
      // a deliberate interrupt and keeps nothing.
      if (sig && keepschanges(sig)) kept = emergencysave(current);
    }
    present();
    useterminal(nullptr);
    term.restore(finished ? closingline : nullptr);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zandrel: %s\n", e.what());
    return 1;
  }
  if (!kept.empty()) std::fprintf(stderr, "zandrel: %s\n", kept.c_str());
  if (sig) endbysignal(sig);
  return status;
}
