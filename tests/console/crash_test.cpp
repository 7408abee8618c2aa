// A crash after the terminal was set up more than once still ends the
// program: the handler before ours gets the signal, never ours again.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>

#include "console/signals.h"

using namespace zandrel;

namespace {

void norestore() {}

}  // namespace

TEST(CrashSignals, SetUpTwiceACrashStillEndsByItsSignal) {
  for (int sig : {SIGSEGV, SIGFPE, SIGBUS}) {
    SCOPED_TRACE(sig);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      std::signal(sig, SIG_DFL);
      catchsignals(norestore);
      catchsignals(norestore);
      raise(sig);
      _exit(0);  // not reached when the signal ends the child
    }
    int status = 0;
    pid_t done = 0;
    for (int i = 0; i < 500 && done == 0; ++i) {
      done = waitpid(pid, &status, WNOHANG);
      if (done == 0) {
        struct timespec tick {
          0, 10'000'000
        };
        nanosleep(&tick, nullptr);
      }
    }
    if (done == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      ADD_FAILURE() << "the crash went round in its handler";
      continue;
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
  }
}
