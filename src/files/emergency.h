#pragma once
// Emergency copies. When the program is ended from outside (a hangup, a
// terminal that is gone, a request to terminate) while the mission in memory
// holds changes its files do not, the mission is written beside them under
// the files' names followed by ".save"; the files themselves are never
// written then. A copy already there is kept: the new pair takes the next
// number (".save1", ".save2", ..., without limit), both files of a pair the
// same one, and each copy is put in place only where its name is free, so
// two editors ending at once keep both. Where the mission's directory takes
// no copy, the copies go to the user's state directory, their names led by a
// hash of the mission's directory and the end of its name (bounded, whatever
// the path's length), with a record of the mission file's full path beside
// each copy of it. Only the user's copies, and there only those recorded for
// the mission, are told and recovered.
//
// The briefing's copy comes from the briefing file as it was loaded or last
// saved (held open: it may have been renamed or replaced since), a block at a
// time, its holes left as holes; nothing is ever held whole, whatever the
// lengths.
//
// Changes are told apart exactly: the program notes what each file holds at
// every load and every save, and compares what a save would write now.

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "model/mission.h"

namespace zandrel {

// A mission was loaded: its mission file holds the images as they are now,
// and its briefing file (when one was read) what a save would make of it now.
// A mission read from its copies is noted by what its files hold instead.
void noteloaded(const missiondata& m);
// The mission file now holds the images.
void notemission(const missiondata& m);
// The briefing file, of this length, now holds what the model puts into it.
void notebriefing(const missiondata& m, long length);

// The mission holds changes its files do not: what a save would write now
// differs from what they held when last loaded or saved. False before any
// mission was loaded.
bool unsaved(const missiondata& m);

// Writes the copies when there are unsaved changes: the mission file as a
// save would write it, and the briefing file as a save would patch it (when
// its briefing was read and the file held is as long as it was). Nothing is
// written when the newest copies hold exactly that. A soft limit on file
// sizes is raised to the hard one meanwhile. Returns what the user should be
// told once the terminal is back (briefing edits that no copy could keep
// among it), empty when nothing was written.
std::string emergencysave(const missiondata& m);

// The state directory: $XDG_STATE_HOME/zandrel, else ~/.local/state/zandrel;
// empty when neither can be told.
std::string statedirectory();

// The newest copy of a mission file (named as found in the current
// directory), here or in the state directory.
struct keptcopy {
  std::string mission;  // its path
  std::string place;    // what leads the names of the pair ("" here)
  std::string number;   // ".save", ".save1", ...
  std::timespec when{};
  // The copy of the pair for another of the mission's files.
  std::string of(const char* file) const { return place + file + number; }
};
bool newestcopy(const char* missionfile, keptcopy& c);

// For the start-up: the mission file of base and, when a copy of it is
// there that is not older than the file, the newest copy.
bool newercopy(const char* base, std::string& missionfile, keptcopy& c);

// The next mission loaded is read from its newest copies, keeping the files'
// names, so that a save puts it back into the files.
void recovernextload();
bool recoverypending();
// For the loader, at every mission file it opens: with a recovery pending,
// takes it and opens the newest copy of the mission file found (nullptr when
// there is none, or none pending: the file itself is read then).
std::FILE* openrecovered(const char* found);
// The copy to read in place of the briefing file during a load from copies,
// or empty.
std::string recoveredbriefing(const char* brieffile);

}  // namespace zandrel
