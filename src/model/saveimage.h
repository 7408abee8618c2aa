#pragma once
// What a save writes, made from a mission value: the mission file whole, and
// the briefing file's bytes with the model and the ship groups in their places.

#include <vector>

#include "model/mission.h"

namespace zandrel {

// The mission file as a save writes it: header byte 0 goes out as 2 when it
// is 0 (the value is not changed here).
std::vector<unsigned char> missionbytes(const missiondata& m);

// A briefing file's bytes with the model and the ship groups put in their
// places, as a save writes them; its length stays.
void patchbriefing(std::vector<unsigned char>& b, const missiondata& m);

}  // namespace zandrel
