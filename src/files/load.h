#pragma once
// Reading a mission's two files into a mission value. Nothing here asks the
// user anything: what went wrong is reported to the caller, who shows it.

#include <cstdio>
#include <string>
#include <vector>

#include "model/mission.h"

namespace zandrel {

// Opens the mission file of a base name, found without regard to case (the
// name as typed wins); its stored name goes to found (namesize bytes). A name
// that is no base name does not open (nullptr, errno ENOENT), and nor does one
// that several files match only without regard to case: competing (if given)
// then gets their names. With a recovery pending (emergency.h), the newest
// copy of the file found is opened in its place.
std::FILE* openmission(const char* base, char* found,
                       std::vector<std::string>* competing = nullptr);

// How reading a mission file ended.
struct missionread {
  enum result { ok, failed, toomany } how = ok;
  const char* failure = nullptr;  // for failed: the message, errno tells why
  int ships = 0, objects = 0;     // for toomany: the counts in the file
};

// Reads the mission file f into the images of into, and closes f. into takes
// the file over what it held; a part of a record the file does not hold keeps
// what into held there, so the caller passes a copy of the mission now held,
// and takes it only when the read succeeded.
missionread readmissionfile(std::FILE* f, missiondata& into);

// Names the mission: the base name asked for, the mission file found, and
// the briefing file found by findbriefing: the one spelled as the mission
// file's base, else the only one in any case (or that base with ".brf",
// which does not open, when there is none or several compete: competing
// gets those). The
// briefing is not read yet. The mission file last read by readmissionfile
// becomes the one a save compares with.
void namemission(missiondata& m, const char* base, const char* found,
                 std::vector<std::string>* competing = nullptr);

// Reads the briefing file named in m into its briefing model. False when it
// cannot be opened or read (see readbriefingfile); the model is then as it was. The file read
// becomes the one a save compares with.
bool readbriefing(missiondata& m);
// The same from a briefing file already open, which it closes. False, with
// the model as it was, for a file larger than the program edits (errno
// EFBIG) or when a signal that ends the program came during the search for
// the text block (EINTR).
bool readbriefingfile(std::FILE* f, missiondata& m);

}  // namespace zandrel
