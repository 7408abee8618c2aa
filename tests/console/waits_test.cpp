// The real back-end's key read in a child on a pseudo-terminal that is its
// controlling terminal, so a new window size comes as a real SIGWINCH: too
// small a window shows the notice and the read waits (no processor time
// spent) where signals and resizes are taken, whether the window's changes
// are keys (the map) or not; enlarged again, the read goes on as before; a
// signal or a terminal that is gone ends it within a second.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "console/cursesterminal.h"
#include "console/keys.h"
#include "console/leave.h"
#include "ptyread.h"

using namespace zandrel;

namespace {

using clock = std::chrono::steady_clock;

// In the child: the back-end on its terminal, telling each key it reads and
// how the read ended on the report pipe.
[[noreturn]] void keyreader(int report, bool resizekeys) {
  setenv("TERM", "xterm-256color", 1);
  try {
    cursesterminal term(stdout, stdin);
    term.holdframes(false);
    term.resizekeys(resizekeys);
    screen s;
    s.reset();
    term.show(s);
    dprintf(report, "ready\n");
    for (;;) {
      int k = term.key();
      dprintf(report, "key %d\n", k);
    }
  } catch (const leaving& l) {
    dprintf(report, "left %d\n", l.signal);
    _exit(0);
  } catch (...) {}
  dprintf(report, "failed\n");
  _exit(1);
}

// The parent's end: the pseudo-terminal's master side, drained all along so
// the child never waits to write, and the report's lines.
struct reader {
  pid_t pid = -1;
  int master = -1, report = -1;
  std::string shown, told;

  explicit reader(bool resizekeys) {
    int p[2];
    if (pipe(p) != 0) return;
    struct winsize ws {};
    ws.ws_row = 25;
    ws.ws_col = 80;
    std::fflush(nullptr);
    pid = forkpty(&master, nullptr, nullptr, &ws);
    if (pid == 0) {
      close(p[0]);
      keyreader(p[1], resizekeys);
    }
    close(p[1]);
    report = p[0];
    fcntl(report, F_SETFL, O_NONBLOCK);
    if (master >= 0) fcntl(master, F_SETFL, O_NONBLOCK);
  }
  ~reader() {
    if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (master >= 0) close(master);
    if (report >= 0) close(report);
  }

  // Takes what came on both ends, for up to ms.
  void take(int ms) {
    auto until = clock::now() + std::chrono::milliseconds(ms);
    do {
      struct pollfd p[2] = {{master, POLLIN, 0}, {report, POLLIN, 0}};
      poll(p, master >= 0 ? 2 : 1, 10);
      if (master >= 0) {
        char chunk[4096];
        for (ssize_t n; (n = read(master, chunk, sizeof chunk)) > 0;) shown.append(chunk, n);
      }
      char chunk[256];
      for (ssize_t n; (n = read(report, chunk, sizeof chunk)) > 0;) told.append(chunk, n);
    } while (clock::now() < until);
  }
  // Waits up to ms for the report to hold line; how long it took, or -1.
  long waitfor(const std::string& line, int ms) {
    auto from = clock::now();
    while (told.find(line + "\n") == std::string::npos) {
      if (clock::now() - from > std::chrono::milliseconds(ms)) return -1;
      take(10);
    }
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(clock::now() - from).count());
  }
  bool shows(const std::string& text, int ms) {
    auto from = clock::now();
    while (shown.find(text) == std::string::npos) {
      if (clock::now() - from > std::chrono::milliseconds(ms)) return false;
      take(10);
    }
    return true;
  }
  void resize(int cols, int lines) {
    struct winsize ws {};
    ws.ws_row = static_cast<unsigned short>(lines);
    ws.ws_col = static_cast<unsigned short>(cols);
    ioctl(master, TIOCSWINSZ, &ws);  // the kernel sends SIGWINCH to the child
  }
  void type(const std::string& keys) {
    ASSERT_EQ(write(master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }
  // Processor time the child has used, in clock ticks.
  long ticks() const {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream rest(all.substr(all.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
      if (i == 14) utime = std::stol(field);
      if (i == 15) stime = std::stol(field);
    }
    return utime + stime;
  }
};

struct waitcase {
  const char* name;
  bool resizekeys;  // as the map asks for
  int cols, lines;  // the window made too small
  enum { enlarged, sigterm, sighup, gone } then;
};

}  // namespace

TEST(KeyReadWaits, TooSmallAWindowWaitsForSignalsAndResizesInEveryState) {
  const waitcase cases[] = {
      {"map, one row short, SIGTERM", true, 80, 23, waitcase::sigterm},
      {"map, narrow, SIGHUP", true, 60, 25, waitcase::sighup},
      {"map, terminal gone", true, 80, 23, waitcase::gone},
      {"map, enlarged again", true, 80, 23, waitcase::enlarged},
      {"menu, small, SIGTERM", false, 40, 10, waitcase::sigterm},
      {"menu, enlarged again", false, 80, 23, waitcase::enlarged},
  };
  const long second = sysconf(_SC_CLK_TCK);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reader r(c.resizekeys);
    ASSERT_GT(r.pid, 0);
    ASSERT_GE(r.waitfor("ready", 5000), 0) << r.told;
    r.take(50);
    r.shown.clear();
    r.resize(c.cols, c.lines);
    ASSERT_TRUE(r.shows("Please enlarge it.", 2000)) << "no notice";
    r.take(100);
    long before = r.ticks();
    r.take(500);
    EXPECT_LT(r.ticks() - before, second / 10) << "the key read spins at the notice";
    EXPECT_EQ(r.told.find("key"), std::string::npos) << "a key read at the notice: " << r.told;

    switch (c.then) {
      case waitcase::enlarged:
        r.shown.clear();
        r.resize(100, 30);
        if (c.resizekeys) {
          EXPECT_GE(r.waitfor("key 0", 1000), 0) << r.told;
          EXPECT_GE(r.waitfor("key " + std::to_string(scan::resize), 1000), 0) << r.told;
        } else {
          // Typed once the screen is drawn again: a key that came with the
          // change, before it was taken, still met the notice.
          EXPECT_TRUE(r.shows("\x1b[2J", 1000)) << "not drawn again";
          r.type("x");
          EXPECT_GE(r.waitfor("key " + std::to_string('x'), 1000), 0) << r.told;
          EXPECT_EQ(r.told.find("key 0"), std::string::npos) << "a resize key unasked for";
        }
        EXPECT_EQ(r.shown.find("Please enlarge it."), std::string::npos);
        kill(r.pid, SIGTERM);
        EXPECT_GE(r.waitfor("left " + std::to_string(SIGTERM), 1000), 0) << r.told;
        break;
      case waitcase::sigterm:
      case waitcase::sighup: {
        int sig = c.then == waitcase::sigterm ? SIGTERM : SIGHUP;
        kill(r.pid, sig);
        EXPECT_GE(r.waitfor("left " + std::to_string(sig), 1000), 0)
            << "not honoured within a second: " << r.told;
        break;
      }
      case waitcase::gone:
        close(r.master);
        r.master = -1;
        EXPECT_GE(r.waitfor("left " + std::to_string(SIGHUP), 1000), 0)
            << "went on without its terminal: " << r.told;
        break;
    }
    int status = -1;
    for (int i = 0; i < 100 && waitpid(r.pid, &status, WNOHANG) == 0; ++i) r.take(10);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
}
