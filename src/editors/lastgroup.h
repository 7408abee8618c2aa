#pragma once
// The group the user last edited, or chose on the map: the map shows it
// chosen when it opens again, and after an editor opened from it (whose group
// keys may have stepped to another group).

#include "model/session.h"

namespace zandrel {

groupref& lastgroup();

}  // namespace zandrel
