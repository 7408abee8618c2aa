#pragma once
// Writing a mission's two files from a mission value. Nothing here asks or
// tells the user anything: the caller shows what the results say.

#include "model/mission.h"

namespace zandrel {

// Writes the mission file whole (header byte 0 is set to 2 when it is 0, in
// the value too). nullptr when it was written, else the message to show;
// errno then tells why, and the old file is as it was.
const char* savemission(missiondata& m);

// Patches the briefing file in place of the old one.
enum class briefingsaved {
  written,
  notfound,  // no briefing read for this mission, or its file is gone
  failed,    // errno tells why; the old file is as it was
};
briefingsaved savebriefing(const missiondata& m);

}  // namespace zandrel
