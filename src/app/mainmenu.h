#pragma once

namespace zandrel {

// The hub: both group lists, the grid of twelve items, the hot keys. Returns
// when the user presses Esc.
void mainmenu();
// Writes the text of one item by console write.
void menuitem(int item);

}  // namespace zandrel
