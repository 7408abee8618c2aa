#pragma once
// The rendering benchmark's session, shared with the tests that replay it:
// the largest mission the editor holds, and keys through every screen.

#include <string>

#include "console/scripted.h"
#include "model/session.h"

namespace zandrel::fixture {

// Writes big.xwi and big.brf (20 ship groups, 100 object groups, the demo
// mission's briefing) into the working directory from the demo in `demo`,
// through session s (left holding the mission).
void makebigmission(sessiondata& s, const std::string& demo);

// Every screen: the main menu, both group editors through all their groups
// and items, the general editor, the map, the group operations, the load
// dialogue and its listing, a save, and the way out.
void benchscript(scriptedkeyboard& k);

}  // namespace zandrel::fixture
