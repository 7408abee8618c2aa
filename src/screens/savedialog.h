#pragma once

#include "model/mission.h"
#include "screens/keyhelp.h"

namespace zandrel {

// What the answer to "Save changes?" leads to, which its F1 help tells: the
// menu item's save, the end of the program, or a load.
enum class saveask { save, leave, load };

// The keys of "Save changes?" asked by the menu item, which its F1 help lists.
extern const keytable savekeys;

enum class saved {
  written,    // both files, or the mission file of a mission without a briefing
  declined,   // the answer was n: nothing was written or shown
  cancelled,  // Esc: back to the main menu, nothing written
  refused,    // n to "Overwrite?": nothing written, "Not written." says so
  failed,     // a file could not be written; the screen says why
};

// Writes the mission file whole and the briefing file in place; p = 1 asks
// "Save changes?" first. Every message clears what stood on its row.
saved savefile(missiondata& m, int p, saveask ask = saveask::save);

// Before the mission is replaced: when it differs from its files as last
// loaded or saved, asks "Save changes?" and saves on y. False when the mission
// must stay: the save failed or was refused (its message stays until a key),
// or Esc went back.
bool keepchanges(missiondata& m);

}  // namespace zandrel
