#pragma once

#include "model/session.h"
#include "screens/keyhelp.h"

namespace zandrel {

// The menu's keys, which its F1 help lists.
extern const keytable menukeys;

// The hub: both group lists, the grid of twelve items, the hot keys, on the
// session's mission; undo and redo go through the session's history. Returns
// when the user presses Esc.
void mainmenu(sessiondata& s);
// Writes the text of one item by console write.
void menuitem(int item);

}  // namespace zandrel
