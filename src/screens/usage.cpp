#include "screens/usage.h"

namespace zandrel {

const char* const usagetext =
    "Usage: zandrel [--] [MISSION]\n"
    "       zandrel --dump [--json] [--briefing=FILE|none] [--] MISSION\n"
    "       zandrel --check [--briefing=FILE|none] [--] MISSION...\n"
    "       zandrel --help | --version\n"
    "\n"
    "A full-screen editor for space-combat mission files. MISSION is the base\n"
    "name (at most 10 characters, no extension) of a mission in the current\n"
    "directory: MISSION.xwi, the mission file, and MISSION.brf, its briefing.\n"
    "Without it the editor asks for a mission by file name or by tour.\n"
    "\n"
    "-d, --dump     print the mission as text, one field a line (-j, --json:\n"
    "               as one JSON document); MISSION may be a path to a .xwi\n"
    "-c, --check    report what would trouble the game or the editor\n"
    "-b, --briefing=FILE  the briefing from FILE, or none: without it\n"
    "-h, --help     print this text; -V, --version: print the version\n"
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
    "Exit status: 0 when the editor ends; 1 when it cannot use the terminal;\n"
    "2 for a usage error. --dump: 0 when listed, 2 when the mission cannot be\n"
    "read. --check: 0 for nothing found, 1 for a warning, 2 for an error or a\n"
    "mission that cannot be read.\n";

}  // namespace zandrel
