#pragma once
// Emergency copies. When the program is ended from outside (a hangup, a
// terminal that is gone, a request to terminate) while the mission in memory
// holds changes its files do not, the mission is written beside them under
// the files' names followed by ".save"; the files themselves are never
// written then.
//
// Changes are told apart exactly: the program notes what each file holds at
// every load and every save, and compares what a save would write now.

#include <string>
#include <vector>

#include "model/mission.h"

namespace zandrel {

// A mission was loaded: its mission file holds the images as they are now,
// and its briefing file (when one was read) what a save would make of it now.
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
// its briefing was read and the file is still there). Returns what the user
// should be told once the terminal is back, empty when nothing was written.
std::string emergencysave(const missiondata& m);

}  // namespace zandrel
