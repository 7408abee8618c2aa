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
// is all mission file and there is no briefing file. A length beyond the
// input takes what there is.
struct missionfiles {
  bytes mission;
  bytes briefing;
  bool hasbriefing = true;
};
missionfiles splitinput(const uint8_t* data, size_t size);
bytes joininput(const bytes& mission, const bytes& briefing);
bytes joininput(const bytes& mission);  // no briefing file

}  // namespace zandrel::fuzz
