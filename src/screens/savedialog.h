#pragma once

#include "screens/keyhelp.h"

namespace zandrel {

// The keys of "Save changes?", which its F1 help lists.
extern const keytable savekeys;

enum class saved {
  written,   // both files, or the mission file of a mission without a briefing
  declined,  // the answer was n: nothing was written or shown
  failed,    // a file could not be written; the screen says why
};

// Writes the mission file whole and the briefing file in place; p = 1 asks
// "Save changes?" first.
saved savefile(int p);

// Before the mission is replaced or left: when it differs from its files as
// last loaded or saved, asks "Save changes?" and saves on y. False when the
// save failed (its message stays until a key): the mission must stay.
bool keepchanges();

}  // namespace zandrel
