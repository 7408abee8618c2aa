#pragma once
// The program from the title screen to the closing line, on whatever terminal
// the console uses. Ends by returning 0 or through leave().

#include "model/session.h"
#include "screens/keyhelp.h"

namespace zandrel {

// The title screen's keys, which its F1 help lists.
extern const keytable titlekeys;

// On the session the caller owns, which holds the mission in memory when
// the program is ended from inside (leave()).
int zandrel(sessiondata& s, int argc, char** argv);

// Takes a command-line name as the session's pending start name. A name
// longer than a base name may be, or one that leads out of the current
// directory, is refused and false returned.
bool takestartname(sessiondata& s, const char* name);

// The closing line, shown in the shell once the terminal is restored.
extern const char* const closingline;

}  // namespace zandrel
