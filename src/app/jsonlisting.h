#pragma once
// The listing as one JSON document, for scripts: the fields under the names
// of the record layouts, each coded field with its code and its name.

#include <string>

#include "model/mission.h"

namespace zandrel {

std::string jsonlisting(const missiondata& m, bool briefing);

}  // namespace zandrel
