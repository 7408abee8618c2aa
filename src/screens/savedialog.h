#pragma once

namespace zandrel {

// Writes the mission file whole and the briefing file in place; p = 1 asks
// "Save changes?" first.
void savefile(int p);

}  // namespace zandrel
