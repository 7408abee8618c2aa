#pragma once

#include "model/session.h"
#include "screens/keyhelp.h"

namespace zandrel {

// The map's keys, which its F1 help lists.
extern const keytable mapkeys;

// The map of the mission: every group plotted on one plane, a group chosen
// by key and opened in its editor; F1 shows the keys. Returns on Esc; it changes the mission
// only through the editors it opens.
void showmap(sessiondata& session);
// The map opens afresh next time, as after a load: fitted to the mission,
// ship group 1 chosen.
void forgetmap(sessiondata& session);

}  // namespace zandrel
