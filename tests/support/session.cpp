#include "session.h"

#include <cstring>

#include "app/mainmenu.h"
#include "console/console.h"
#include "editors/groupops.h"
#include "model/mission.h"
#include "screens/loaddialog.h"

namespace zandrel {

void resetmission() {
  current = missiondata{};
  std::memset(clip, 0, sizeof clip);
  std::memset(startfile, 0, sizeof startfile);
  resethistory();
}

scriptedsession::scriptedsession() {
  resetconsole();
  resetmission();
  useterminal(&keys);
}

scriptedsession::~scriptedsession() { useterminal(nullptr); }

}  // namespace zandrel
