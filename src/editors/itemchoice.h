#pragma once
// The item arrow of the editors' screens: "->" at column 1 of the item's row
// (item n on row n + 3), " Select item to change : " on row 21, and keys read
// until one chooses an item, steps to another group, or is Esc.

#include "screens/keyhelp.h"

namespace zandrel {

// The keys of the item choice, which its F1 help lists: with the group keys,
// and without them for a screen without groups.
extern const keytable itemkeys;
extern const keytable grouplessitemkeys;

// Where Esc leads back to, which the F1 help tells: the editors are opened
// from the main menu and from the map.
enum class backto { menu, map };

struct itemchoice {
  int item = 1;  // under the arrow; kept from one screen to the next
  int items = 1;
  int group = 0;     // the group shown, on screens that step through groups
  int groups = 0;    // 0 on a screen without groups: the group keys do nothing
  bool esc = false;  // the last key was Esc
  backto back = backto::menu;
};

// One key loop. Returns the item chosen, or 0 when a group key or Esc ended
// it. F1 shows the keys. An extended key acts by its scan code, so H, P, K
// and M act as the arrows.
int chooseitem(itemchoice& c);

}  // namespace zandrel
