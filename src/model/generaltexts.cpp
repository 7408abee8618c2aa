#include "model/generaltexts.h"

namespace zandrel {

std::string lengthtext(const missiondata& m) {
  int minutes = m.header[missionfile::lengthbyte];
  return std::to_string(minutes == 0 ? 20 : minutes) + " minutes";
}

const char* podstext(const missiondata& m) {
  return m.header[missionfile::podsbyte] == 0 ? "Captured" : "Rescued";
}

const char* deathstartext(const missiondata& m) {
  return m.header[missionfile::deathstarbyte] == 0 ? "Off" : "On";
}

}  // namespace zandrel
