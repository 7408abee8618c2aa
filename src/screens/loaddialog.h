#pragma once

#include "model/mission.h"
#include "model/session.h"
#include "screens/keyhelp.h"

namespace zandrel {

// The keys of "Load by (F)ilename or (T)our-number?" and of the missing
// briefing's message, which their F1 help lists.
extern const keytable loadkeys;
extern const keytable briefingkeys;

// Chooses a mission (the session's pending start name, file name, or tour
// and mission) and reads its mission file and briefing file into the
// session's mission, counting the load.
void loadfile(sessiondata& s);

// Reads the mission's briefing file. When it cannot be opened it
// shows "Unable to locate mission briefing." and reads a key: e ends the
// program, any other key returns with the briefing model empty (no title, no
// instructions, no pages, no craft entries), as for a file too long to edit.
void loadbriefing(missiondata& m);

}  // namespace zandrel
