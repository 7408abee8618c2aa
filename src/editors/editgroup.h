#pragma once

#include "editors/itemchoice.h"
#include "model/session.h"

namespace zandrel {

// The ship group editor.
void editgroup(sessiondata& s);
// The same without its question: it opens at group (0-based); a group the
// mission does not hold opens nothing.
//
// back says where Esc leads, for the help.
void editgroupat(sessiondata& s, int group, backto back = backto::menu);

}  // namespace zandrel
