#include "files/emergency.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "files/files.h"
#include "model/escape.h"
#include "model/saveimage.h"

namespace zandrel {

namespace {

std::vector<unsigned char> keptmission;   // as comparable() gives it
std::vector<unsigned char> keptbriefing;  // its image (briefingimage), valid with briefingkept
bool briefingkept = false;
bool fromcopies = false;  // the load under way reads copies
bool recoverarmed = false;
bool recoveringbriefing = false;  // recovering names the briefing's copy
keptcopy recovering;

// Every screen that shows the ship groups puts the player's craft number
// right (group 1 holds one, the others 0); a difference there is the
// program's, not the user's, and a load and a save would make it again.
std::vector<unsigned char> comparable(std::vector<unsigned char> m) {
  int s = m.size() > missionfile::shipcountat ? m[missionfile::shipcountat] : 0;
  for (int i = 0; i < s && i < shipslots; ++i) {
    size_t at = static_cast<size_t>(missionfile::shipat(i)) + shipfield::playership;
    if (at >= m.size()) break;
    if (i > 0)
      m[at] = 0;
    else if (m[at] == 0)
      m[at] = 1;
  }
  return m;
}

// What a save would write now, and whether it differs from what was noted.
// Of the briefing only the model's bytes are compared: the rest of the file
// is not ours, and a long file is never held for it.
struct pending {
  std::vector<unsigned char> mission, briefing;  // briefing: its image
  std::vector<unsigned char> whole;  // the briefing file as patched, once copies are to be written
  long briefinglength = 0;
  bool withbriefing = false;
  bool changed = false;
};

pending whatwouldgo(const missiondata& m) {
  pending p;
  p.mission = missionbytes(m);
  p.withbriefing = m.briefloaded && filelength(m.brieffile, p.briefinglength);
  if (p.withbriefing) p.briefing = briefingimage(m, p.briefinglength);
  p.changed = comparable(p.mission) != keptmission ||
              (p.withbriefing && (!briefingkept || p.briefing != keptbriefing));
  return p;
}

// The briefing file as a save would patch it now.
bool patchedbriefing(const missiondata& m, std::vector<unsigned char>& bytes) {
  if (!readwhole(m.brieffile, bytes)) return false;
  patchbriefing(bytes, m);
  return true;
}

// A file name for the shell's screen, as every mode shows one.
std::string shown(const std::string& name) { return escapedname(name); }

// Where copies go: a directory ("" for the current one, else ending in '/')
// and what leads their names there.
struct place {
  std::string dir, lead;
  std::string path(const std::string& name) const { return dir + lead + name; }
};

place here() { return {}; }

// In the state directory a copy's name tells the mission's directory, so
// missions of the same name in two directories are told apart.
place instate(const std::string& dir) {
  std::string lead;
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd)) {
    for (const char* c = cwd; *c; ++c) lead += *c == '/' ? '%' : *c;
    lead += '%';
  }
  return {dir + "/", lead};
}

std::vector<place> places() {
  std::vector<place> all{here()};
  std::string state = statedirectory();
  if (!state.empty()) all.push_back(instate(state));
  return all;
}

std::string numbered(int n) { return n == 0 ? ".save" : ".save" + std::to_string(n); }

// The number name has as a copy named from stem: -1 when it is none.
int numberof(const std::string& name, const std::string& stem) {
  if (name.compare(0, stem.size(), stem) != 0) return -1;
  std::string rest = name.substr(stem.size());
  if (rest.empty()) return 0;
  if (rest.size() > 6 || rest[0] == '0') return -1;
  for (char c : rest)
    if (c < '0' || c > '9') return -1;
  return std::atoi(rest.c_str());
}

// A copy is a regular file of its own. A link, or another name of one of the
// mission's files, holds nothing the files do not, and its name may be taken.
bool iscopy(const std::string& path, const std::vector<std::string>& files) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  for (const auto& f : files) {
    struct stat fs;
    if (stat(f.c_str(), &fs) == 0 && fs.st_dev == st.st_dev && fs.st_ino == st.st_ino) return false;
  }
  return true;
}

// The highest number among copies of files in p, -1 for none.
int highest(const place& p, const std::vector<std::string>& files) {
  DIR* d = opendir(p.dir.empty() ? "." : p.dir.c_str());
  if (!d) return -1;
  int top = -1;
  while (const dirent* e = readdir(d)) {
    for (const auto& f : files) {
      int n = numberof(e->d_name, p.lead + f + ".save");
      if (n > top && iscopy(p.dir + e->d_name, files)) top = n;
    }
  }
  closedir(d);
  return top;
}

bool later(const std::timespec& a, const std::timespec& b) {
  return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

// Makes the directory and those above it that are missing, for the user only.
bool makedirectory(const std::string& dir) {
  for (size_t at = dir.find('/', 1);; at = dir.find('/', at + 1)) {
    std::string upto = dir.substr(0, at);
    if (mkdir(upto.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (at == std::string::npos) break;
  }
  struct stat st;
  if (stat(dir.c_str(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode)) {
    errno = ENOTDIR;
    return false;
  }
  return true;
}

// One pair of copies written in one place, under the next number there.
struct attempt {
  std::string mname, bname;
  bool mission = false, briefing = false;
  int err = 0;
  bool done(const pending& p) const { return mission && (briefing || !p.withbriefing); }
  std::string failed() const {
    if (!mission)
      return "unsaved changes could not be kept in " + shown(mname) + ": " + std::strerror(err);
    return "unsaved changes kept in " + shown(mname) + ", but not in " + shown(bname) + ": " +
           std::strerror(err);
  }
  std::string kept() const {
    if (!briefing) return "unsaved changes kept in " + shown(mname);
    return "unsaved changes kept in " + shown(mname) + " and " + shown(bname);
  }
};

attempt writeat(const place& where, const missiondata& m, const pending& p) {
  attempt a;
  int n = highest(where, {m.currentfile, m.brieffile}) + 1;
  a.mname = where.path(m.currentfile + numbered(n));
  a.bname = where.path(m.brieffile + numbered(n));
  if (!writenew(a.mname.c_str(), p.mission)) {
    a.err = errno;
    return a;
  }
  a.mission = true;
  if (!p.withbriefing) return a;
  if (!writenew(a.bname.c_str(), p.whole)) {
    a.err = errno;
    return a;
  }
  a.briefing = true;
  return a;
}

// The newest copies hold exactly what would be written now.
bool holds(const keptcopy& c, const missiondata& m, const pending& p) {
  std::vector<unsigned char> b;
  if (!readwhole(c.mission.c_str(), b) || b != p.mission) return false;
  return !p.withbriefing || (readwhole(c.of(m.brieffile).c_str(), b) && b == p.whole);
}

}  // namespace

void notemission(const missiondata& m) { keptmission = comparable(missionbytes(m)); }

void notebriefing(const missiondata& m, long length) {
  keptbriefing = briefingimage(m, length);
  briefingkept = true;
}

void noteloaded(const missiondata& m) {
  if (fromcopies) {
    // Read from copies: the files still hold what they held, and that is
    // what a save has to put right.
    std::vector<unsigned char> file;
    keptmission = readwhole(m.currentfile, file) ? comparable(file) : std::vector<unsigned char>{};
    briefingkept = m.briefloaded && readwhole(m.brieffile, file);
    keptbriefing.clear();
    if (briefingkept)
      for (const patchbyte& b : briefingpatch(m, static_cast<long>(file.size())))
        keptbriefing.push_back(file[static_cast<size_t>(b.at)]);
    return;
  }
  notemission(m);
  briefingkept = false;
  long length = 0;
  if (m.briefloaded && filelength(m.brieffile, length)) notebriefing(m, length);
}

bool unsaved(const missiondata& m) { return m.currentfile[0] && whatwouldgo(m).changed; }

std::string emergencysave(const missiondata& m) {
  if (!m.currentfile[0]) return "";  // no mission was ever loaded: no files to go beside
  pending p = whatwouldgo(m);
  if (!p.changed) return "";
  if (p.withbriefing && !patchedbriefing(m, p.whole)) p.withbriefing = false;
  keptcopy newest;
  if (newestcopy(m.currentfile, newest) && holds(newest, m, p)) {
    std::string said = "unsaved changes already kept in " + shown(newest.mission);
    if (p.withbriefing) said += " and " + shown(newest.of(m.brieffile));
    return said;
  }
  attempt beside = writeat(here(), m, p);
  if (beside.done(p)) return beside.kept();
  // Beside the mission they cannot go: into the state directory, both.
  std::string state = statedirectory();
  if (state.empty()) return beside.failed();
  attempt away;
  if (makedirectory(state)) {
    away = writeat(instate(state), m, p);
  } else {
    away.err = errno;
  }
  if (!away.done(p)) {
    if (away.mission) unlink(away.mname.c_str());
    return beside.failed() + "; nor in " + shown(state) + ": " + std::strerror(away.err);
  }
  if (beside.mission) unlink(beside.mname.c_str());
  return away.kept() + " (" + shown(beside.mission ? beside.bname : beside.mname) + ": " +
         std::strerror(beside.err) + ")";
}

std::string statedirectory() {
  const char* xdg = std::getenv("XDG_STATE_HOME");
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/zandrel";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.local/state/zandrel";
  return "";
}

bool newestcopy(const char* missionfile, keptcopy& c) {
  bool found = false;
  for (const place& p : places()) {
    int n = highest(p, {missionfile});
    if (n < 0) continue;
    std::string path = p.path(missionfile + numbered(n));
    struct stat st;
    if (stat(path.c_str(), &st) != 0) continue;
    if (found && !later(st.st_mtim, c.when)) continue;
    c = {path, p.dir + p.lead, numbered(n), st.st_mtim};
    found = true;
  }
  return found;
}

bool newercopy(const char* base, std::string& missionfile, keptcopy& c) {
  if (!basenameok(base)) return false;
  char found[namesize];
  std::string name = std::string(base) + xwi;
  if (!findfile(name.c_str(), found, sizeof found)) return false;
  missionfile = found;
  struct stat st;
  if (stat(found, &st) != 0 || !newestcopy(found, c)) return false;
  return !later(st.st_mtim, c.when);
}

void recovernextload() { recoverarmed = true; }

bool recoverypending() { return recoverarmed; }

std::FILE* openrecovered(const char* found) {
  fromcopies = recoveringbriefing = false;
  if (!recoverarmed || !found) return nullptr;
  recoverarmed = false;
  keptcopy c;
  if (!newestcopy(found, c)) return nullptr;
  std::FILE* f = openread(c.mission.c_str());
  if (!f) return nullptr;
  recovering = c;
  fromcopies = recoveringbriefing = true;
  return f;
}

std::string recoveredbriefing(const char* brieffile) {
  if (!recoveringbriefing) return "";
  recoveringbriefing = false;
  std::string copy = recovering.of(brieffile);
  struct stat st;
  return lstat(copy.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? copy : "";
}

}  // namespace zandrel
