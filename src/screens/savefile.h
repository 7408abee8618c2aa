#pragma once

#include <vector>

namespace zandrel {

// Writes the mission file whole and the briefing file in place; p = 1 asks
// "Save changes?" first.
void savefile(int p);

// The mission file as a save writes it from the images: header byte 0 goes
// out as 2 when it is 0 (the images are not changed here).
std::vector<unsigned char> missionfile();

// A briefing file's bytes with the model and the ship groups put in their
// places, as a save writes them; its length stays.
void patchbriefing(std::vector<unsigned char>& b);

}  // namespace zandrel
