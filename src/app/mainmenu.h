#pragma once

#include "screens/keyhelp.h"

namespace zandrel {

// The menu's keys, which its F1 help lists.
extern const keytable menukeys;

// The hub: both group lists, the grid of twelve items, the hot keys. Returns
// when the user presses Esc.
void mainmenu();
// Forgets what can be undone and redone, as at program start.
void resethistory();
// Writes the text of one item by console write.
void menuitem(int item);

}  // namespace zandrel
