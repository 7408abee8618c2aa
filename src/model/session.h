#pragma once
// One run of the editor: the mission it works on and what lasts beside it
// from screen to screen and across loads. The program makes one at start and
// hands it down: the main menu and the editors take the session, a screen
// that only reads or changes the mission takes the mission alone. A fresh
// value is the program as it starts. Nothing here is reached from a signal
// handler: the emergency copies are written once the program has unwound to
// its entry, from the session it owns there.

#include "model/history.h"
#include "model/mapview.h"
#include "model/mission.h"
#include "model/random.h"
#include "model/shipgroup.h"

namespace zandrel {

// A group of the mission, as the map chooses one.
struct groupref {
  bool ship = true;
  int group = 0;  // 0-based, in its own kind
  int load = -1;  // the load it was of (sessiondata::loadcount)
  bool operator==(const groupref&) const = default;
};

struct sessiondata {
  missiondata mission;

  // The clipboard: one ship group record. It belongs to no mission, so it
  // keeps its group across loads.
  unsigned char clip[shipfield::size]{};

  // Undo and redo, seen from the main menu: the history, and the mission as
  // the menu last showed it, of the load it showed.
  history changes;
  missiondata settled;
  int settledload = -1;

  // Missions loaded so far; a load that fails leaves it as it was.
  int loadcount = 0;
  // The name given on the command line, tried once by the next load.
  char startfile[namesize]{};

  // The group the user last edited, or chose on the map: the map shows it
  // chosen when it opens again, and after an editor opened from it (whose
  // group keys may have stepped to another group).
  groupref lastgroup;
  // The map's view (zoom, pan, plane), for the load it was made for: another
  // load fits the map to the new mission.
  mapview view;
  int viewload = -1;

  // The draws of the groups added (their places and kinds).
  randomgen random;
};

}  // namespace zandrel
