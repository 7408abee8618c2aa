#include "screens/usage.h"

namespace zandrel {

const char* const usagetext =
    "Usage: zandrel [--recover] [MISSION]\n"
    "       zandrel --help | --version\n"
    "\n"
    "A full-screen editor for space-combat mission files. MISSION is the base\n"
    "name (at most 10 characters, no extension) of a mission in the current\n"
    "directory: MISSION.xwi, the mission file, and MISSION.brf, its briefing.\n"
    "Without it the editor asks for a mission by file name or by tour.\n"
    "--recover opens the newest copies of unsaved changes kept when the editor\n"
    "was ended (MISSION.xwi.save, ...) in place of the files; a save puts them\n"
    "into the files.\n"
    "\n"
    "Main menu: arrow keys (or + - , .) move, Enter or space chooses,\n"
    "s saves at once, l loads, c and v copy a ship group to and from the\n"
    "clipboard, D toggles the Death Star, u undoes the last change and r\n"
    "redoes it, Esc leaves (asking to save).\n"
    "\n"
    "Exit status: 0 when the editor ends; 1 when it cannot use the terminal;\n"
    "2 for an unknown option.\n";

}  // namespace zandrel
