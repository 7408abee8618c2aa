#pragma once
// The terminal's mouse reporting: button presses, releases and the wheel
// (private mode 1000) in SGR form (1006), which any size of window can report.
// The bytes go straight to the descriptor, so the crash handler can turn it
// off as well as every other way out.

namespace zandrel {

// Reporting on or off at the terminal on fd.
void mousereporting(int fd, bool on);
// Asks the terminal whether it knows mode 1000 (DECRQM): one that does
// answers with a report the key decoder gives as a mode answer.
void askmousemode(int fd);
// The mode reporting is asked for, as a terminal's answer names it.
constexpr int mousemode = 1000;

// Whether the program may take the mouse: not after nomouse() (--no-mouse),
// nor with ZANDREL_MOUSE=0 in the environment; the terminal's own selection
// is then left alone.
bool mouseallowed();
void nomouse();

}  // namespace zandrel
