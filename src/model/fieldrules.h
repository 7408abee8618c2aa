#pragma once
// Every field the listing names, each with how the listing shows it and how
// a value is put into it: by the rules of the editor's prompts (their
// ranges, the codecs' steps, the arrival clamp), so that a listing can set
// no value the editor could not. The listing writes its lines from this
// table and the listing's reader sets fields through it.

#include <functional>
#include <string>
#include <vector>

#include "model/mission.h"

namespace zandrel {

// The part of the mission a field belongs to; the listing's sections, in order.
enum class section { mission, ship, object, briefing };

struct fieldrule {
  section where;
  const char* name;  // as the listing names it, after "ship group N " and the like
  // For a field numbered from 1 (completion message 1): how many there are;
  // null for a field that stands alone.
  int (*count)(const missiondata& m) = nullptr;
  // What the listing shows: group is the group's slot, number the field's
  // number from 1 (0 for a field that stands alone).
  std::function<std::string(const missiondata& m, int group, int number)> show = nullptr;
  // Puts a value into the field; "" when it was taken, else what is wrong
  // with it (after "FIELD: "). Null for a field worked out from others or
  // read from the file as it stands, which nothing sets.
  std::function<std::string(missiondata& m, int group, int number, const std::string& value)> set =
      nullptr;
  // Null for a field of every group.
  bool (*applies)(int group) = nullptr;
};

const std::vector<fieldrule>& fieldrules();

// The rule of the field the field table names so in section s that applies
// to group; null for none.
const fieldrule* ruleoffield(section s, const char* name, int group);

// The section's name at the start of a line: "mission ", "ship group 3 ".
std::string sectionname(section s, int group);

}  // namespace zandrel
