#pragma once
// Three versions of a mission file merged field by field, as a merge of two
// branches needs: a field changed on one side only takes that side, one
// changed alike on both that value, one changed differently is a conflict.
// A field is a header byte, a completion line, a count, a text or a word of
// a ship group, a field of an object group; a group beyond a version's count
// is no field of that version. Where one side has fewer groups than the
// base, its groups may have moved up, so every field of those groups counts
// as changed on that side: a change on the other side then conflicts unless
// it made the same bytes.

#include <string>
#include <vector>

#include "model/mission.h"

namespace zandrel {

struct mergeconflict {
  std::string field;               // as the listing names it: "ship group 2 level"
  std::string base, ours, theirs;  // as the listing shows it, or "no such group"
};

// The merge into merged (the mission file's images; the rest is ours), or the
// conflicts, with merged then undefined.
std::vector<mergeconflict> mergemission(const missiondata& base, const missiondata& ours,
                                        const missiondata& theirs, missiondata& merged);

}  // namespace zandrel
