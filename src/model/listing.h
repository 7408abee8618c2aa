#pragma once
// The mission as plain text, one field to a line in a fixed order, in the
// words and number formats of the editor's screens, so that two listings
// diff cleanly and read as the editor shows them.

#include <string>

#include "model/mission.h"

namespace zandrel {

// Every line is "SECTION FIELD: VALUE"; texts are quoted and escaped, coded
// fields give their name then their code in brackets. The briefing's lines
// come only when briefing is true; otherwise one line says why not (absent:
// "not found", or "left out" when it was not asked for).
std::string listing(const missiondata& m, bool briefing, const char* absent = "not found");

}  // namespace zandrel
