#include "console/signals.h"

#include <unistd.h>

#include <csignal>
#include <initializer_list>
#include <iterator>

namespace zandrel {

namespace {

constexpr int crashes[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP};
// Signals whose default leaves the program running or stopped, that cannot be
// caught, or (SIGXFSZ) that the program entry ignores so a save beyond a size
// limit is told "File too large".
constexpr int others[] = {SIGCHLD, SIGCONT, SIGSTOP, SIGTSTP,  SIGTTIN,
                          SIGTTOU, SIGURG,  SIGKILL, SIGWINCH, SIGXFSZ};

// What the handlers set and read: the one global the console keeps beside
// its state (consolestate.h). A handler may run at any moment, so the flags
// are of a type it writes in one step, and the rest is set before the
// handlers that read it are installed. The handlers stay for the life of the
// process, whatever becomes of a console's state, and so does this; as an
// object of static storage it is all zero from the start, no constructor run.
struct caughtsignals {
  volatile std::sig_atomic_t ending;
  volatile std::sig_atomic_t sentbyother;  // ending came from another process
  volatile std::sig_atomic_t resized;
  volatile std::sig_atomic_t continued;
  volatile std::sig_atomic_t stopping;
  void (*restorer)();
  sigset_t waiting;  // the mask during the key wait: the only time they arrive
  struct sigaction previous[std::size(crashes)];  // the crash handlers before ours
};
caughtsignals caught;

template <size_t n>
bool among(int sig, const int (&list)[n]) {
  for (int s : list)
    if (s == sig) return true;
  return false;
}

// Every other signal up to the last real-time one ends the program with the
// terminal still raw and on the alternate screen unless it is caught; those
// between the last classic signal and SIGRTMIN belong to the C library.
bool endsprogram(int sig) {
  if (sig < 1 || sig > SIGRTMAX || among(sig, crashes) || among(sig, others)) return false;
  return sig <= SIGSYS || sig >= SIGRTMIN;
}

template <typename f>
void eachending(f each) {
  for (int sig = 1; sig <= SIGRTMAX; ++sig)
    if (endsprogram(sig)) each(sig);
}

// Sent by kill, sigqueue or tgkill from another process. The program's own
// abort() and raise() name this process, and a fault or the terminal's
// interrupt key is the kernel's.
bool fromother(const siginfo_t* info) {
  return info &&
         (info->si_code == SI_USER || info->si_code == SI_QUEUE || info->si_code == SI_TKILL) &&
         info->si_pid != getpid();
}

void onending(int sig, siginfo_t* info, void*) {
  caught.sentbyother = fromother(info);
  caught.ending = sig;
}
void onresize(int) { caught.resized = 1; }
void oncontinue(int) { caught.continued = 1; }
void onstop(int) { caught.stopping = 1; }

// A crash signal sent from outside is no crash: the program is sound, and it
// ends as for SIGTERM at the next look at the flags, with the changes kept.
void oncrash(int sig, siginfo_t* info, void* ctx) {
  if (fromother(info)) return onending(sig, info, ctx);
  if (caught.restorer) caught.restorer();
  for (size_t i = 0; i < std::size(crashes); ++i)
    if (crashes[i] == sig) sigaction(sig, &caught.previous[i], nullptr);
  raise(sig);
}

void install(int sig, void (*handler)(int), struct sigaction* old = nullptr) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no SA_RESTART: the key wait must wake up and look
  sigaction(sig, &sa, old);
}

// With the sender told. A crash signal is never held back, so one sent from
// outside may come in the middle of a save: the calls it interrupts go on
// (the key wait's ppoll still wakes).
void install(int sig, void (*handler)(int, siginfo_t*, void*), bool restart,
             struct sigaction* old = nullptr) {
  struct sigaction sa {};
  sa.sa_sigaction = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_SIGINFO | (restart ? SA_RESTART : 0);
  sigaction(sig, &sa, old);
}

}  // namespace

void catchsignals(void (*restore)()) {
  caught.restorer = restore;
  // Held back while the program works, let in while it waits for a key, so
  // a signal can never slip in between the look at the flags and the wait.
  sigset_t held;
  sigemptyset(&held);
  eachending([&](int sig) { sigaddset(&held, sig); });
  for (int sig : {SIGWINCH, SIGCONT, SIGTSTP}) sigaddset(&held, sig);
  sigprocmask(SIG_BLOCK, &held, &caught.waiting);
  eachending([&](int sig) { sigdelset(&caught.waiting, sig); });
  for (int sig : {SIGWINCH, SIGCONT, SIGTSTP}) sigdelset(&caught.waiting, sig);
  // SIGINT comes only from kill: the raw keyboard sends Ctrl+C as a key.
  eachending([](int sig) { install(sig, onending, false); });
  install(SIGWINCH, onresize);
  install(SIGCONT, oncontinue);
  install(SIGTSTP, onstop);
  for (size_t i = 0; i < std::size(crashes); ++i) {
    // Set up a second time (a terminal taken again), the handler before
    // ours stays the one a crash goes on to: taking our own for it would
    // send a crash round in a circle for ever.
    struct sigaction now {};
    sigaction(crashes[i], nullptr, &now);
    if ((now.sa_flags & SA_SIGINFO) && now.sa_sigaction == oncrash) continue;
    install(crashes[i], oncrash, true, &caught.previous[i]);
  }
}

int endingsignal() { return caught.ending; }

bool keepschanges(int sig) {
  if (sig == caught.ending && caught.sentbyother) return true;
  return endsprogram(sig) && sig != SIGINT;
}

const sigset_t* waitmask() { return caught.restorer ? &caught.waiting : nullptr; }

void endbysignal(int sig) {
  std::signal(sig, SIG_DFL);
  sigset_t one;
  sigemptyset(&one);
  sigaddset(&one, sig);
  sigprocmask(SIG_UNBLOCK, &one, nullptr);
  raise(sig);
}

bool takeresize() {
  if (!caught.resized) return false;
  caught.resized = 0;
  return true;
}

bool takecontinue() {
  if (!caught.continued) return false;
  caught.continued = 0;
  return true;
}

bool takestop() {
  if (!caught.stopping) return false;
  caught.stopping = 0;
  return true;
}

void stopnow() {
  auto let = [](int sig) {  // a signal held back, let in for a moment
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, sig);
    sigprocmask(SIG_UNBLOCK, &one, nullptr);
    sigprocmask(SIG_BLOCK, &one, nullptr);
  };
  install(SIGTSTP, SIG_DFL);
  raise(SIGTSTP);
  let(SIGTSTP);  // the stop itself, while its default action is in place
  install(SIGTSTP, onstop);
  // The SIGCONT that ended the stop is held back; taken now, it asks for no
  // second redraw.
  let(SIGCONT);
  caught.continued = 0;
  caught.stopping = 0;
}

}  // namespace zandrel
