#pragma once
// Operations on whole group records: copy, clipboard, add and delete.

#include <string>

#include "model/mission.h"
#include "model/session.h"

namespace zandrel {

// Groups are numbered from 1; a number outside the slots copies nothing.
void copyshipfunc(missiondata& m, int dest, int src);
void copyobjfunc(missiondata& m, int dest, int src);
void copyship(missiondata& m);
void copyobj(missiondata& m);
// The session's clipboard (sessiondata::clip) from and onto a ship group.
void copytoclip(sessiondata& s);
void copyfromclip(sessiondata& s);
// What row 24 is to say after it: empty unless the new group has no craft
// entry in the briefing.
std::string addship(sessiondata& s);
void addobject(sessiondata& s);
// What became of the other groups' references, as a note for the menu (empty
// when nothing changed).
std::string delship(missiondata& m);
void delobject(missiondata& m);

}  // namespace zandrel
