/*
 * Walks the field rules once for each section or group and appends a line per value, so the
 * table's order fixes the lines within a section. Ship groups come before object groups, and the
 * briefing is last.
 */
#include "model/listing.h"

#include "model/fieldrules.h"

namespace zandrel {

namespace {

// The lines of one section, in the table's order.
void lines(std::string& out, const missiondata& m, section where, int group) {
  std::string name = sectionname(where, group);
  for (const fieldrule& f : fieldrules()) {
    if (f.where != where || (f.applies && !f.applies(group))) continue;
    int count = f.count ? f.count(m) : 0;
    // A field that stands alone runs once with k at 0; a numbered one runs from 1, so a count of 0
    // gives no line.
    for (int k = f.count ? 1 : 0; k <= count; ++k) {
      out += name;
      out += f.name;
      if (f.count) out += " " + std::to_string(k);
      out += ": ";
      out += f.show(m, group, k);
      out += '\n';
    }
  }
}

}  // namespace

std::string listing(const missiondata& m, bool briefing, const char* absent) {
  std::string out;
  lines(out, m, section::mission, 0);
  // The count is mission data, so the slot bound keeps a larger one from running past the slots.
  for (int i = 0; i < m.ships[0] && i < shipslots; ++i) lines(out, m, section::ship, i);
  for (int j = 0; j < m.objects[0] && j < objectslots; ++j) lines(out, m, section::object, j);
  if (briefing)
    lines(out, m, section::briefing, 0);
  else
    out += std::string("briefing file: ") + absent + "\n";
  return out;
}

}  // namespace zandrel
