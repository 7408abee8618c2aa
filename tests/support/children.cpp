/*
 * Forks children that run the program up to a signal, or a function whose memory is measured, and
 * handles the sparse files such runs use. runtosignal scripts a session whose key queue calls
 * atkeywait midway; what is thrown there unwinds to its catch, which leaves mark files and an exit
 * code for the parent to read.
 */
#include "children.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>

#include "app/program.h"
#include "console/keys.h"
#include "console/leave.h"
#include "console/signals.h"
#include "faultinjection.h"
#include "files/emergency.h"
#include "model/mission.h"
#include "model/session.h"

namespace zandrel::fixture {

void atkeywait(int sig, sender from) {
  if (from == sender::other) {
    pid_t self = getpid();
    pid_t pid = fork();
    if (pid == 0) {
      kill(self, sig);
      _exit(0);
    }
    // Once the sender is reaped its signal has been sent, so ppoll below cannot run too early;
    // EINTR only restarts the wait.
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {}
  } else if (from == sender::raised) {
    raise(sig);
  } else {
    kill(getpid(), sig);
  }
  struct timespec now {};
  // With a zero timeout this never blocks: a pending signal gets in if the mask allows it.
  ppoll(nullptr, 0, &now, waitmask());
  if (int got = endingsignal()) leaveonsignal(got);
}

namespace {

void mark(const char* name) {
  int fd = open(name, O_CREAT | O_WRONLY, 0600);
  if (fd >= 0) close(fd);
}

void markrestored() { mark(restoredmark); }

}  // namespace

void runtosignal(int sig, sender from) {
  struct rlimit nocore {};
  setrlimit(RLIMIT_CORE, &nocore);
  int quiet = open("/dev/null", O_WRONLY);  // a sanitizer's crash report is no news here
  if (quiet >= 0) dup2(quiet, STDERR_FILENO);
  std::signal(SIGXFSZ, SIG_IGN);  // as the program entry does
  catchsignals(markrestored);
  static steppedkeys child;
  static sessiondata session;
  useterminal(&child);
  child.key(' ');
  child.key('D');  // a change
  // The two keys after this step are read only if the signal did not end the program.
  child.then([sig, from] { atkeywait(sig, from); });
  child.key(key::esc);
  child.key('n');
  std::string name = "zandrel", base = "m";
  char* argv[] = {name.data(), base.data()};
  try {
    zandrel::zandrel(session, 2, argv);
  } catch (const leaving& l) {
    if (!l.signal) _exit(20);
    markrestored();
    mark(unwoundmark);
    // The copies come before endbysignal, which does not return when the signal ends the process.
    if (keepschanges(l.signal)) emergencysave(session.mission);
    endbysignal(l.signal);
    _exit(21);
  }
  _exit(10);
}

long childpeak(const std::function<void()>& f) {
  // Output still buffered here would be copied into the child and could be printed twice.
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    f();
    _exit(0);
  }
  int status = 0;
  rusage use{};
  if (wait4(pid, &status, 0, &use) != pid) return -1;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? use.ru_maxrss : -1L;
}

void sparsebriefing(const std::string& name, long long length) {
  bytes head = briefingbytes(3, 400, titlerecord("Head"), briefingblock);
  head.resize(300);
  writefile(name, head);
  bytes block = titlerecord("Far out");
  for (long i = static_cast<long>(block.size()); i < briefingblock; ++i) block.push_back(fill(i));
  int fd = open(name.c_str(), O_WRONLY);
  if (fd < 0) return;
  // Writing beyond the 300 bytes makes the hole: with length 1,000,000 the block starts at
  // 998,998.
  if (pwrite(fd, block.data(), block.size(), length - briefingblock) < 0) std::perror(name.c_str());
  close(fd);
}

bytes filepart(const std::string& name, long long from, long size) {
  bytes b(static_cast<size_t>(size));
  int fd = open(name.c_str(), O_RDONLY);
  if (fd < 0) return {};
  ssize_t got = pread(fd, b.data(), b.size(), from);
  close(fd);
  // A short read shrinks the result; an error or nothing read leaves it empty.
  b.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return b;
}

}  // namespace zandrel::fixture
