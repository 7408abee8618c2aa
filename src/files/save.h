#pragma once
// Writing a mission's two files from a mission value. Nothing here asks or
// tells the user anything: the caller shows what the results say.

#include <string>

#include "model/mission.h"

namespace zandrel {

// How writing the mission file ended.
struct missionsaved {
  const char* failure = nullptr;  // the message to show, errno tells why; the old file is as it was
  bool changed = false;           // not written: the file is not the one loaded or last saved
  bool another = false;           // with changed: the name now holds another file
  std::string linkto;             // with another: the name is now a symbolic link to this
};

// Writes the mission file whole (header byte 0 is set to 2 when it is 0, in
// the value too). Unless overwrite, a file that another program changed or
// replaced since it was loaded or saved (up to the moment it is replaced) is
// left alone. With overwrite, a name that holds another file now (a link to
// elsewhere, a second name of another file) is itself replaced by the new
// file; what it pointed to is never written.
missionsaved savemission(missiondata& m, bool overwrite = false);
// The same into the file at path, for a mission named by a path on the
// command line (a name buffer holds only a base name and its extension).
missionsaved savemissionto(missiondata& m, const char* path, bool overwrite = false);

// Patches the briefing file in place of the old one.
enum class briefingsaved {
  written,
  notfound,  // no briefing read for this mission, or its file is gone
  failed,    // errno tells why; the old file is as it was
  touched,   // not written: changed since it was read, at the same size
  replaced,  // not written: another file or another size, so the offsets read are not its own
};
// With overwrite, a briefing that was only touched is patched too; one
// replaced never is.
briefingsaved savebriefing(const missiondata& m, bool overwrite = false);
briefingsaved savebriefingto(const missiondata& m, const char* path, bool overwrite = false);

}  // namespace zandrel
