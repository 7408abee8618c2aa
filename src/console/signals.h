#pragma once
// Signals while the terminal is in our hands. The handlers only set flags; the
// blocking key read looks at them. A crash restores the terminal first and
// then lets the previous handler (a sanitizer's, say) have the signal.

#include <csignal>

namespace zandrel {

void catchsignals(void (*restore)());
// The signal that ends the program (every signal whose default would end it,
// but a crash and SIGXFSZ, which the program entry ignores; a crash signal
// that another process sent is no crash and ends it too) if one has arrived,
// else 0.
int endingsignal();
// Whether the program ended by sig keeps the changes not yet saved: always
// when another process sent it; otherwise not after SIGINT, a deliberate
// interrupt, nor after a crash.
bool keepschanges(int sig);
// True once per window size change, or once after the program was continued.
bool takeresize();
bool takecontinue();
// True once after a SIGTSTP: the program is asked to stop.
bool takestop();
// Stops the process as SIGTSTP does by default, with the terminal already
// given back; returns once it is continued (at once when nobody could
// continue it: the kernel drops a stop of an orphaned process group).
void stopnow();
// The signal mask to wait for keys under (nullptr before catchsignals).
const sigset_t* waitmask();
// Ends the process by the signal, as if it had not been caught.
void endbysignal(int sig);

}  // namespace zandrel
