// Program entry on a real terminal: the command line, the terminal set up and
// given back on every way out, and the exit status.

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/batch.h"
#include "app/options.h"
#include "app/program.h"
#include "console/console.h"
#include "console/cursesterminal.h"
#include "console/leave.h"
#include "console/mousemodes.h"
#include "console/signals.h"
#include "files/emergency.h"
#include "model/session.h"
#include "screens/usage.h"

using namespace zandrel;

int main(int argc, char** argv) {
  commandline o = parseoptions(argc, argv);
  if (!o.error.empty()) {
    // The fault alone, and where the whole usage is.
    std::fprintf(stderr, "zandrel: %s\nTry 'zandrel --help'.\n", o.error.c_str());
    return 2;
  }
  if (o.help) {
    std::fputs(usagetext, stdout);
    return 0;
  }
  if (o.version) {
    std::printf("zandrel %s\n", ZANDREL_VERSION);
    return 0;
  }
  // The modes without a terminal end here, before any is set up.
  if (o.dump) return dumpmission(o.operands[0], o.briefing, o.json, stdout, stderr);
  if (o.check) return checkmissions(o.operands, o.briefing, stdout);
  if (o.merge) return mergemissions(o.operands[0], o.operands[1], o.operands[2], stdout, stderr);
  if (o.apply || !o.sets.empty())
    return applymission(o.apply ? o.operands[0] : "", o.sets, o.operands.back(), stdin, stderr);
  if (o.recover) recovernextload();
  if (o.nomouse) nomouse();
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fprintf(stderr, "zandrel: standard input and output must be a terminal\n");
    return 1;
  }

  // A save beyond a file size limit is told "File too large" and the editor
  // goes on, rather than being ended with all its changes.
  std::signal(SIGXFSZ, SIG_IGN);

  int status = 0, sig = 0;
  std::string kept;
  // The one session of the program, made here so that it outlives the
  // program's own unwinding: the emergency copies below are written from its
  // mission. No signal handler reaches it; they only set flags, and the
  // program leaves at its next read (console/signals.h). On the heap: it holds
  // two missions and the history.
  auto session = std::make_unique<sessiondata>();
  try {
    cursesterminal term;
    useterminal(&term);
    bool finished = false;
    try {
      // The program takes the last operand as the mission.
      std::vector<char*> args{argv[0]};
      for (auto& name : o.operands) args.push_back(name.data());
      status = zandrel::zandrel(*session, static_cast<int>(args.size()), args.data());
      finished = true;
    } catch (const leaving& l) {
      status = l.status;
      sig = l.signal;
      // Ended from outside, perhaps with the terminal gone: changes not yet
      // saved go beside the mission's files before anything else. SIGINT
      // the program did not get from another process is a deliberate
      // interrupt and keeps nothing.
      if (sig && keepschanges(sig)) kept = emergencysave(session->mission);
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
