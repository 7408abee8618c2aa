#pragma once
// Reading a mission named on the command line, for the modes that run
// without a screen: by base name in the current directory as the editor
// takes it, or by path (as a version control tool passes one), with or
// without the ".xwi".

#include <string>

#include "files/files.h"
#include "model/mission.h"

namespace zandrel {

struct pathread {
  enum result { ok, failed, toomany } how = ok;
  std::string mission;    // the mission file's path, as opened or as tried
  std::string failure;    // for failed and toomany: what went wrong
  bool briefing = false;  // the briefing file was found and read
  bool leftout = false;   // the briefing was not looked for
  // Without a briefing, why: "left out", "not found", or what refused it.
  std::string nobriefing;
  long trailing = 0;  // bytes of the mission file after its last object group
  // The files as they were read, for a save that must write the same ones.
  fileid missionid, briefingid;
  std::string briefingpath;  // the briefing file read
};

// Reads the mission name into m, which is cleared first, and its briefing:
// with briefing empty the one beside it (NAME.brf, or for a path NAME.brf or
// NAME.BRF), with "none" no briefing at all, otherwise the file briefing
// names. Nothing is written anywhere. Names in failure and nobriefing are
// escaped (escapedname); mission is not.
// With exact, name is the mission file's path as it stands (git's temporary
// files have no extension).
pathread readbypath(const std::string& name, missiondata& m, const std::string& briefing = "",
                    bool exact = false);

}  // namespace zandrel
