/*
 * Writes numbered .xwi and .brf pairs under relative names, all sharing one briefing, and returns
 * the names without extension.
 */
#include "pack.h"

#include "hostilemissions.h"
#include "missionfixtures.h"

namespace zandrel::bench {

std::vector<std::string> writepack(int count) {
  std::vector<std::string> names;
  const fixture::bytes briefing = fixture::capacitybriefing();
  for (int i = 0; i < count; ++i) {
    std::string name = "m" + std::to_string(i);
    // Arguments run from 0 to count - 1, so applybench's count + 1 matches no mission here.
    fixture::writefile(name + ".xwi", fixture::capacitymission(static_cast<unsigned>(i)));
    fixture::writefile(name + ".brf", briefing);
    names.push_back(name);
  }
  return names;
}

}  // namespace zandrel::bench
