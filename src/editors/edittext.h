#pragma once

#include "model/mission.h"

namespace zandrel {

// The general mission and briefing editor.
void edittext(missiondata& m);

}  // namespace zandrel
