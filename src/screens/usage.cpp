/*
 * Defines the --help text as one constant, built from adjacent literals that the compiler joins
 * with nothing between them, so each printed line needs its own \n.
 */
#include "screens/usage.h"

namespace zandrel {

// The extern declaration in the included header gives this const pointer external linkage; without
// it the name would be local here and its users would not link. The keys are plain text, so a
// changed binding needs a changed line.
const char* const usagetext =
    "Usage: zandrel [MISSION]\n"
    "       zandrel --help | --version\n"
    "\n"
    "A full-screen editor for space-combat mission files. MISSION is the base\n"
    "name (at most 10 characters, no extension) of a mission in the current\n"
    "directory: MISSION.xwi, the mission file, and MISSION.brf, its briefing.\n"
    "Without it the editor asks for a mission by file name or by tour.\n"
    "\n"
    "Main menu: arrow keys (or + - , .) move, Enter or space chooses,\n"
    "s saves at once, l loads, c and v copy a ship group to and from the\n"
    "clipboard, D toggles the Death Star, u undoes the last change and r\n"
    "redoes it, Esc leaves (asking to save).\n"
    "\n"
    "Map (m at the main menu): arrow keys pan, + and - zoom, 0 fits every group,\n"
    "Tab and Shift+Tab (or n and p) choose a group, Enter edits it, z shows X-Y\n"
    "from above, y X-Z and x Y-Z from the side, Esc goes back.\n"
    "\n"
    "F1 on every screen that reads single keys lists its keys.\n"
    "\n"
    "Exit status: 0 when the editor ends; 1 when it cannot use the terminal;\n"
    "2 for an unknown option.\n";

}  // namespace zandrel
