#pragma once

#include "editors/itemchoice.h"
#include "model/session.h"

namespace zandrel {

// The object group editor.
void editobj(sessiondata& s);
// The same without its question, at group (0-based); a group the mission does
// not hold opens nothing.
//
// back says where Esc leads, for the help.
void editobjat(sessiondata& s, int group, backto back = backto::menu);

}  // namespace zandrel
