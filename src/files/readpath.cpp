#include "files/readpath.h"

#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "files/files.h"
#include "files/load.h"
#include "model/escape.h"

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

// Why a file that did not open was not read: the names that compete for it,
// what it is when it is there but no regular file, or the system's word.
std::string whynot(const std::string& path, int err, const std::vector<std::string>& competing) {
  if (!competing.empty()) {
    std::string names;
    for (const auto& n : competing) names += (names.empty() ? "" : ", ") + escapedname(n);
    return "names that differ only in case: " + names;
  }
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    const char* kind = S_ISDIR(st.st_mode)    ? "a directory"
                       : S_ISFIFO(st.st_mode) ? "a FIFO"
                       : S_ISSOCK(st.st_mode) ? "a socket"
                       : S_ISCHR(st.st_mode)  ? "a character device"
                       : S_ISBLK(st.st_mode)  ? "a block device"
                                              : "something else";
    return std::string(kind) + ", not a regular file";
  }
  return std::strerror(err);
}

void finish(pathread& r, std::FILE* f, missiondata& m) {
  struct stat st;
  long length = fstat(fileno(f), &st) == 0 ? static_cast<long>(st.st_size) : 0;
  missionread read = readmissionfile(f, m);
  if (read.how == missionread::failed) {
    r.how = pathread::failed;
    r.failure = std::string(read.failure) + ": " + std::strerror(errno);
  } else if (read.how == missionread::toomany) {
    r.how = pathread::toomany;
    r.failure = std::to_string(read.ships) + " ship groups and " + std::to_string(read.objects) +
                " object groups, more than the " + std::to_string(shipslots) + " and " +
                std::to_string(objectslots) + " a mission holds";
  } else {
    r.trailing = std::max(0L, length - missionfile::objat(m.ships[0], m.objects[0]));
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
  std::vector<std::string> competing;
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
    if (!f && (f = openmission(name.c_str(), found, &competing))) r.mission = found;
    base = name;
  } else {
    base = hasextension(name, xwi) ? name.substr(0, name.size() - 4) : name;
    r.mission = base == name ? name + xwi : name;
    f = openread(r.mission.c_str());
  }
  if (!f) {
    r.how = pathread::failed;
    r.failure = whynot(r.mission, errno, competing);
    return r;
  }
  r.missionid = identityof(fileno(f));
  finish(r, f, m);
  if (r.how != pathread::ok) return r;

  std::vector<std::string> tries;
  char found[namesize];
  r.nobriefing = "not found";
  if (briefing == "none")
    r.leftout = true, r.nobriefing = "left out";
  else if (!briefing.empty())
    tries = {briefing};
  else if (!inhere)
    tries = {base + brf, base + ".BRF"};
  else if (findbriefing(r.mission.c_str(), brf, found, namesize, &competing))
    tries = {found};  // in the current directory as the editor finds it
  else if (!competing.empty())
    r.nobriefing = whynot("", 0, competing);
  for (const auto& b : tries) {
    std::FILE* bf = openread(b.c_str());
    if (bf) r.briefingid = identityof(fileno(bf));
    r.briefing = bf && readbriefingfile(bf, m);
    if (r.briefing) {
      r.briefingpath = b;
      r.nobriefing.clear();
      break;
    }
    if (bf && errno == EFBIG)
      r.nobriefing = escapedname(b) + " is too long to edit: more than " +
                     std::to_string(briefingfile::largest >> 20) + " MiB";
  }
  return r;
}

}  // namespace zandrel
