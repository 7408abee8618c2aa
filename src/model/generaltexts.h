#pragma once
// The words the general settings of the header are shown in, for the general
// editor and the listing alike.

#include <string>

#include "model/mission.h"

namespace zandrel {

// "20 minutes" for 0 (the simulator's default), else "N minutes".
std::string lengthtext(const missiondata& m);
// "Captured" for 0, "Rescued" for any other value.
const char* podstext(const missiondata& m);
// "On" for any value but 0, "Off" for 0.
const char* deathstartext(const missiondata& m);

}  // namespace zandrel
