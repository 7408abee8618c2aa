#include "files/readpath.h"

#include <strings.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "files/files.h"
#include "files/load.h"

namespace zandrel {

namespace {

bool hasextension(const std::string& name, const char* ext) {
  size_t n = std::strlen(ext);
  return name.size() > n && strcasecmp(name.c_str() + name.size() - n, ext) == 0;
}

// A name the editor would take: a base name of the current directory.
bool isbase(const std::string& name) {
  return basenameok(name.c_str()) && name.find('.') == std::string::npos;
}

void finish(pathread& r, std::FILE* f, missiondata& m) {
  missionread read = readmissionfile(f, m);
  if (read.how == missionread::failed) {
    r.how = pathread::failed;
    r.failure = std::string(read.failure) + ": " + std::strerror(errno);
  } else if (read.how == missionread::toomany) {
    r.how = pathread::toomany;
    r.failure = std::to_string(read.ships) + " ship groups and " + std::to_string(read.objects) +
                " object groups, more than the " + std::to_string(shipslots) + " and " +
                std::to_string(objectslots) + " a mission holds";
  }
}

}  // namespace

pathread readbypath(const std::string& name, missiondata& m, const std::string& briefing,
                    bool exact) {
  m = missiondata{};
  pathread r;
  std::string base;
  std::FILE* f = nullptr;
  bool inhere = !exact && isbase(name);
  if (exact) {
    base = hasextension(name, xwi) ? name.substr(0, name.size() - 4) : name;
    r.mission = name;
    f = openread(name.c_str());
  } else if (inhere) {
    // The name as it stands first: a search of the directory for each of
    // a pack of missions would cost more than all the rest.
    r.mission = name + xwi;
    f = openread(r.mission.c_str());
    char found[namesize];
    if (!f && (f = openmission(name.c_str(), found))) r.mission = found;
    base = name;
  } else {
    base = hasextension(name, xwi) ? name.substr(0, name.size() - 4) : name;
    r.mission = base == name ? name + xwi : name;
    f = openread(r.mission.c_str());
  }
  if (!f) {
    r.how = pathread::failed;
    r.failure = std::strerror(errno);
    return r;
  }
  r.missionid = identityof(fileno(f));
  finish(r, f, m);
  if (r.how != pathread::ok) return r;

  std::vector<std::string> tries;
  char found[namesize];
  if (briefing == "none")
    r.leftout = true;
  else if (!briefing.empty())
    tries = {briefing};
  else if (!inhere)
    tries = {base + brf, base + ".BRF"};
  else if (findbriefing(r.mission.c_str(), brf, found, namesize))
    tries = {found};  // in the current directory as the editor finds it
  for (const auto& b : tries) {
    std::FILE* bf = openread(b.c_str());
    if (bf) r.briefingid = identityof(fileno(bf));
    r.briefing = bf && readbriefingfile(bf, m);
    if (r.briefing) {
      r.briefingpath = b;
      break;
    }
  }
  return r;
}

}  // namespace zandrel
