#pragma once
// The program from the title screen to the closing line, on whatever terminal
// the console uses. Ends by returning 0 or through leave().

#include "screens/keyhelp.h"

namespace zandrel {

// The title screen's keys, which its F1 help lists.
extern const keytable titlekeys;

int zandrel(int argc, char** argv);

// Takes a command-line name as the pending start name. A name longer than a
// base name may be, or one that leads out of the current directory, is refused
// and false returned.
bool takestartname(const char* name);

// The closing line, shown in the shell once the terminal is restored.
extern const char* const closingline;

}  // namespace zandrel
