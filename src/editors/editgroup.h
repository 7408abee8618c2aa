#pragma once

#include "editors/itemchoice.h"

namespace zandrel {

// The ship group editor.
void editgroup();
// The same without its question: it opens at group (0-based); a group the
// mission does not hold opens nothing.
//
// back says where Esc leads, for the help.
void editgroupat(int group, backto back = backto::menu);

}  // namespace zandrel
