#pragma once
// What a save writes, made from a mission value: the mission file whole, and
// the briefing file's bytes with the model and the ship groups in their places.

#include <vector>

#include "model/mission.h"

namespace zandrel {

// The mission file as a save writes it: header byte 0 goes out as 2 when it
// is 0 (the value is not changed here).
std::vector<unsigned char> missionbytes(const missiondata& m);

// One byte a save puts into the briefing file.
struct patchbyte {
  long at;
  unsigned char value;
};
// Every byte a save puts into a briefing file of this length, in the order
// they are put (a later one at the same place counts): the text block, the
// window, both sets of position records and the craft entries. Only those
// bytes are the model's; a few kilobytes, whatever the file's length.
std::vector<patchbyte> briefingpatch(const missiondata& m, long length);
// The values of those bytes alone: two briefings of one file differ exactly
// where their images do.
std::vector<unsigned char> briefingimage(const missiondata& m, long length);

// A briefing file's bytes with the model and the ship groups put in their
// places, as a save writes them; its length stays.
void patchbriefing(std::vector<unsigned char>& b, const missiondata& m);

}  // namespace zandrel
