#pragma once

#include "editors/itemchoice.h"

namespace zandrel {

// The object group editor.
void editobj();
// The same without its question, at group (0-based); a group the mission does
// not hold opens nothing.
//
// back says where Esc leads, for the help.
void editobjat(int group, backto back = backto::menu);

}  // namespace zandrel
