#pragma once
// The demo mission that ships in demo/ (demo.xwi and demo.brf): five ship
// groups on three sides, three object groups with a mine field, and a briefing
// with a title, four flight instructions and two background pages. The files
// there are this generator's output; see demo_test.cpp.

#include "missionfixtures.h"

namespace zandrel::fixture {

bytes demomission();
bytes demobriefing();

}  // namespace zandrel::fixture
