/*
 * Throws the leaving value; a signal's status is 128 plus its number, so SIGTERM gives 143.
 */
#include "console/leave.h"

namespace zandrel {

void leave(int status) { throw leaving{status, 0, false}; }
void leaveonsignal(int sig) { throw leaving{128 + sig, sig, false}; }
void leavekeysout() { throw leaving{0, 0, true}; }

}  // namespace zandrel
