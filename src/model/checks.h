#pragma once
// What in a mission would trouble the simulator or the editor: references to
// groups that are not there, codes no vocabulary knows, counts past what the
// editor takes, a briefing that does not fit the mission. Every finding's
// text varies only in its numbers, so the manual page can list them all.

#include <string>
#include <vector>

#include "model/mission.h"

namespace zandrel {

struct finding {
  enum level { warning, error } severity = error;
  std::string where;  // "mission", "ship group N", "object group N", "briefing"
  std::string what;
  // The finding a reader of the files may tell again in its own words: the
  // briefing that was not read (a reader knows why).
  enum kinds { other, nobriefing } kind = other;
};

// The findings of m in a fixed order: the mission, its ship groups, its object
// groups, then the briefing (briefing tells whether one was read). trailing:
// the bytes the mission file holds after its last object group.
std::vector<finding> checkmission(const missiondata& m, bool briefing, long trailing = 0);

// The finding of a briefing with fewer craft entries than m has ship groups:
// "N craft slots for N ship groups"; empty when every group has its entry.
std::string craftslots(const missiondata& m);

// "FILE: WHERE: error: WHAT" (or "warning").
std::string findingline(const std::string& file, const finding& f);

}  // namespace zandrel
