/*
 * Words single header bytes for display, taking their places from the field table.
 */
#include "model/generaltexts.h"

#include "model/fieldtable.h"

namespace zandrel {

std::string lengthtext(const missiondata& m) {
  // A nonzero byte is shown without a range check: 200 gives "200 minutes".
  int minutes = m.header[fieldtable::length.at];
  return std::to_string(minutes == 0 ? 20 : minutes) + " minutes";
}

const char* podstext(const missiondata& m) {
  return m.header[fieldtable::pods.at] == 0 ? "Captured" : "Rescued";
}

const char* deathstartext(const missiondata& m) {
  return m.header[fieldtable::deathstar.at] == 0 ? "Off" : "On";
}

}  // namespace zandrel
