#pragma once
// Missions for the fuzzers and their seeds, and the files fuzzer's input
// format.

#include <cstddef>
#include <cstdint>

#include "missionfixtures.h"

namespace zandrel::fuzz {

using fixture::bytes;

// A mission at full capacity: 20 ship groups and 100 object groups, and a
// briefing with 20 craft slots and a 5000-byte text block holding a title,
// 10 flight instructions and 10 background pages.
bytes fullmission();
bytes fullbriefing();

// The files fuzzer's input: a 2-byte little-endian length, that many bytes of
// mission file, the rest the briefing file. The length 0xFFFF means the rest
// is all mission file and there is no briefing file; otherwise its top bit
// asks for files with a second name (hard links), which a save writes in
// place, and the other 15 bits are the length. A length beyond the input
// takes what there is.
struct missionfiles {
  bytes mission;
  bytes briefing;
  bool hasbriefing = true;
  bool linked = false;
};
missionfiles splitinput(const uint8_t* data, size_t size);
bytes joininput(const bytes& mission, const bytes& briefing);
bytes joininput(const bytes& mission);                          // no briefing file
bytes joinlinked(const bytes& mission, const bytes& briefing);  // files with two names

// What the load must make of a mission file, from its bytes alone: it loads
// exactly when its counts fit and every part the load reads is there (each
// read yields at least one byte), and a save then writes its own bytes, the
// parts it lacked as zeros, header byte 0 of 0 as 2.
struct expectation {
  bool loads = false;
  int s = 0, o = 0;
  bytes saved;  // the mission file a save writes
};
expectation expect(const bytes& m);

}  // namespace zandrel::fuzz
