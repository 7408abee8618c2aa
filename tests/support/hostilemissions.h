#pragma once
// Missions made to attack the terminal and the program's limits, for the
// tests, tests/hostile.sh and the reliability figures (written to disk by
// tools/makemission.cpp).

#include <string>
#include <vector>

#include "console/scripted.h"
#include "missionfixtures.h"

namespace zandrel::fixture {

// Escape sequences and control bytes a terminal would act on: window title,
// window name, alternate screen, colours, clearing, reset, mouse and paste
// modes, status queries (whose answers would arrive as keys), character
// sets, 8-bit and UTF-8 encoded C1 controls, invalid UTF-8, a format string.
// Each fits a 16-byte text; the first ones hold no '>', 0 or 1, so they also
// fit a briefing text without starting a record of their own.
const std::vector<std::string>& hostiletexts();
// How many of hostiletexts() may go into briefing texts.
int briefingtexts();

// A mission of 12 ship groups and 17 object groups whose designations, cargo
// and special cargo are hostile texts (one after another, round and round)
// and whose other fields are pseudo-random bytes from seed; a completion
// message of hostile texts.
bytes hostilemission(unsigned seed);
// Its briefing: 12 craft entries, a hostile title, 4 flight instructions and
// 2 background pages made of hostile texts.
bytes hostilebriefing();

// At full capacity: 20 ship groups, 100 object groups (pseudo-random fields
// from seed, plain names), and a briefing whose text block is 5000 bytes
// long with 10 flight instructions and 10 background pages.
bytes capacitymission(unsigned seed);
bytes capacitybriefing();

// Keys through every screen of a mission of s ship groups, o object groups
// and the given number of flight instructions: title, main menu, every ship
// group and every object group (and round to the first again), the general
// editor with its flight instructions, background pages 1 and 2 and the
// completion message (each left as it was), and the copy prompts (answered
// 0). It ends on the main menu.
void walk(scriptedkeyboard& k, int s, int o, int flights);

// A scripted keyboard that checks every frame it is shown: each cell's byte
// must come out as a printable glyph, in Unicode and in ASCII, never as a
// control the terminal would act on.
struct checkingkeys : scriptedkeyboard {
  long frames = 0, cells = 0, controls = 0;
  void show(const screen& s) override;
};

// File names a directory listing shows, each made of a hostile text and
// ".xwi" (those without a '/' or a zero byte).
std::vector<std::string> hostilenames();

}  // namespace zandrel::fixture
