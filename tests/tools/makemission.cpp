// Writes the test missions into a directory, for tests/hostile.sh:
//   hostile.xwi, hostile.brf    escape sequences and control bytes in every text
//   capacity.xwi, capacity.brf  20 ship groups, 100 object groups, a full text block
// and, for the directory listing, copies of hostile.xwi under hostile names.
//   makemission DIR [SEED]

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "hostilemissions.h"
#include "missionfixtures.h"

using namespace zandrel::fixture;

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s DIR [SEED]\n", argv[0]);
    return 2;
  }
  std::string dir = argv[1];
  unsigned seed = argc == 3 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1;
  try {
    mkdir(dir.c_str(), 0755);
    writefile(dir + "/hostile.xwi", hostilemission(seed));
    writefile(dir + "/hostile.brf", hostilebriefing());
    writefile(dir + "/capacity.xwi", capacitymission(seed));
    writefile(dir + "/capacity.brf", capacitybriefing());
    for (const auto& name : hostilenames()) writefile(dir + "/" + name, hostilemission(seed));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "makemission: %s\n", e.what());
    return 1;
  }
  return 0;
}
