#include "console/signals.h"

#include <unistd.h>

#include <csignal>
#include <initializer_list>

namespace zandrel {

namespace {

volatile std::sig_atomic_t ending = 0;
volatile std::sig_atomic_t sentbyother = 0;  // ending came from another process
volatile std::sig_atomic_t resized = 0;
volatile std::sig_atomic_t continued = 0;
volatile std::sig_atomic_t stopping = 0;
void (*restorer)() = nullptr;
sigset_t waiting;  // the mask during the key wait: the only time they arrive

constexpr int crashes[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP};
// Signals whose default leaves the program running or stopped, that cannot be
// caught, or (SIGXFSZ) that the program entry ignores so a save beyond a size
// limit is told "File too large".
constexpr int others[] = {SIGCHLD, SIGCONT, SIGSTOP, SIGTSTP,  SIGTTIN,
                          SIGTTOU, SIGURG,  SIGKILL, SIGWINCH, SIGXFSZ};
struct sigaction previous[sizeof crashes / sizeof crashes[0]];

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
  sentbyother = fromother(info);
  ending = sig;
}
void onresize(int) { resized = 1; }
void oncontinue(int) { continued = 1; }
void onstop(int) { stopping = 1; }

// A crash signal sent from outside is no crash: the program is sound, and it
// ends as for SIGTERM at the next look at the flags, with the changes kept.
void oncrash(int sig, siginfo_t* info, void* ctx) {
  if (fromother(info)) return onending(sig, info, ctx);
  if (restorer) restorer();
  for (unsigned i = 0; i < sizeof crashes / sizeof crashes[0]; ++i)
    if (crashes[i] == sig) sigaction(sig, &previous[i], nullptr);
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
  restorer = restore;
  // Held back while the program works, let in while it waits for a key, so
  // a signal can never slip in between the look at the flags and the wait.
  sigset_t held;
  sigemptyset(&held);
  eachending([&](int sig) { sigaddset(&held, sig); });
  for (int sig : {SIGWINCH, SIGCONT, SIGTSTP}) sigaddset(&held, sig);
  sigprocmask(SIG_BLOCK, &held, &waiting);
  eachending([&](int sig) { sigdelset(&waiting, sig); });
  for (int sig : {SIGWINCH, SIGCONT, SIGTSTP}) sigdelset(&waiting, sig);
  // SIGINT comes only from kill: the raw keyboard sends Ctrl+C as a key.
  eachending([](int sig) { install(sig, onending, false); });
  install(SIGWINCH, onresize);
  install(SIGCONT, oncontinue);
  install(SIGTSTP, onstop);
  for (unsigned i = 0; i < sizeof crashes / sizeof crashes[0]; ++i) {
    // Set up a second time (a terminal taken again), the handler before
    // ours stays the one a crash goes on to: taking our own for it would
    // send a crash round in a circle for ever.
    struct sigaction now {};
    sigaction(crashes[i], nullptr, &now);
    if ((now.sa_flags & SA_SIGINFO) && now.sa_sigaction == oncrash) continue;
    install(crashes[i], oncrash, true, &previous[i]);
  }
}

int endingsignal() { return ending; }

bool keepschanges(int sig) {
  if (sig == ending && sentbyother) return true;
  return endsprogram(sig) && sig != SIGINT;
}

const sigset_t* waitmask() { return restorer ? &waiting : nullptr; }

void endbysignal(int sig) {
  std::signal(sig, SIG_DFL);
  sigset_t one;
  sigemptyset(&one);
  sigaddset(&one, sig);
  sigprocmask(SIG_UNBLOCK, &one, nullptr);
  raise(sig);
}

bool takeresize() {
  if (!resized) return false;
  resized = 0;
  return true;
}

bool takecontinue() {
  if (!continued) return false;
  continued = 0;
  return true;
}

bool takestop() {
  if (!stopping) return false;
  stopping = 0;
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
  continued = 0;
  stopping = 0;
}

}  // namespace zandrel
