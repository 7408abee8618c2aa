#include "files/emergency.h"

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "files/files.h"
#include "files/filesstate.h"
#include "model/escape.h"
#include "model/missionfile.h"
#include "model/saveimage.h"

namespace zandrel {

namespace {

// No mission file is longer than this; of a longer file this much is read,
// which already differs from anything a save writes.
constexpr size_t longestmission =
    missionfile::shipat(shipslots) + static_cast<size_t>(objectslots) * objfield::size + 1;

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

// At most size bytes from the start of the regular file name.
bool readstart(const char* name, std::vector<unsigned char>& bytes, size_t size) {
  std::FILE* f = openread(name);
  if (!f) return false;
  bytes.resize(size);
  bytes.resize(std::fread(bytes.data(), 1, size, f));
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

long long lengthof(int fd) {
  struct stat st;
  return fd >= 0 && fstat(fd, &st) == 0 ? st.st_size : -1;
}

// What a save would write now, and whether it differs from what was noted.
// Of the briefing only the model's bytes are compared: the rest of the file
// is not ours, and a long file is never held for it.
struct pending {
  std::vector<unsigned char> mission, briefing;  // briefing: its image
  bool withbriefing = false;                     // the briefing is copied, from the file held
  bool briefinglost = false;  // its model holds changes, but the file held is not as loaded
  bool changed = false;
};

pending whatwouldgo(const missiondata& m) {
  filesstate& fs = thefiles();
  pending p;
  p.mission = missionbytes(m);
  bool briefed = m.briefloaded && fs.briefingkept;
  if (briefed) p.briefing = briefingimage(m, fs.briefinglength);
  bool briefingchanged = briefed && p.briefing != fs.keptbriefing;
  // Only the file loaded, at the length loaded, takes the patch at the places read.
  p.withbriefing = briefed && lengthof(fs.briefingheld) == fs.briefinglength;
  p.briefinglost = briefingchanged && !p.withbriefing;
  p.changed = comparable(p.mission) != fs.keptmission || briefingchanged;
  return p;
}

// The briefing file held as a save would patch it, a block at a time: each
// block goes to each (with its place), false when one fails or a read does.
bool patchedblocks(const missiondata& m,
                   const std::function<bool(const unsigned char*, size_t, long long)>& each) {
  filesstate& fs = thefiles();
  std::vector<patchbyte> patch = briefingpatch(m, fs.briefinglength);
  std::stable_sort(patch.begin(), patch.end(),
                   [](const patchbyte& a, const patchbyte& b) { return a.at < b.at; });
  std::vector<unsigned char> block(1 << 16);
  size_t next = 0;
  for (long long from = 0; from < fs.briefinglength;) {
    size_t want = static_cast<size_t>(
        std::min<long long>(fs.briefinglength - from, static_cast<long long>(block.size())));
    ssize_t n = pread(fs.briefingheld, block.data(), want, static_cast<off_t>(from));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENODATA;
      return false;
    }
    long long to = from + n;
    for (; next < patch.size() && patch[next].at < to; ++next)
      block[static_cast<size_t>(patch[next].at - from)] = patch[next].value;
    if (!each(block.data(), static_cast<size_t>(n), from)) return false;
    from = to;
  }
  return true;
}

// Writes the patched briefing into a new file; blocks of zeros are left as
// holes, so a sparse briefing's copy stays sparse where the file system can.
bool fillbriefing(const missiondata& m, int fd) {
  bool ok = patchedblocks(m, [fd](const unsigned char* b, size_t n, long long at) {
    bool zeros = std::all_of(b, b + n, [](unsigned char c) { return c == 0; });
    return zeros || writeat(fd, b, n, at);
  });
  return ok && ftruncate(fd, static_cast<off_t>(thefiles().briefinglength)) == 0;
}

// The current directory, whatever its length; empty when it cannot be told.
std::string currentdirectory() {
  char* cwd = getcwd(nullptr, 0);
  if (!cwd) return "";
  std::string dir = cwd;
  std::free(cwd);
  return dir;
}

// Where copies go: a directory ("" for the current one, else ending in '/')
// and what leads their names there. In the state directory each copy of a
// mission file has a record beside it (its name and ".path") holding the full
// path of the mission file it belongs to; a copy without the right record is
// none of this mission's.
struct place {
  std::string dir, lead;
  bool recorded = false;
  std::string path(const std::string& name) const { return dir + lead + name; }
};

place here() { return {}; }

// A 64-bit FNV-1a hash, as sixteen hexadecimal digits.
std::string hashed(const std::string& text) {
  unsigned long long h = 14695981039346656037ULL;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", h);
  return out;
}

// In the state directory a copy's name is led by a hash of the mission's
// directory and the end of that directory's own name, so that any length of
// path gives a name of bounded length; two directories with one hash are told
// apart by the copies' records.
place instate(const std::string& dir) {
  std::string cwd = currentdirectory();
  std::string tail = cwd.substr(cwd.rfind('/') + 1);
  if (tail.size() > 32) tail = tail.substr(tail.size() - 32);
  return {dir + "/", hashed(cwd) + "-" + tail + "-", true};
}

std::vector<place> places() {
  std::vector<place> all{here()};
  std::string state = statedirectory();
  if (!state.empty()) all.push_back(instate(state));
  return all;
}

std::string numbered(long long n) { return n == 0 ? ".save" : ".save" + std::to_string(n); }

// The number name has as a copy named from stem: -1 when it is none. Up to
// eighteen digits: no number a directory could reach is left out.
long long numberof(const std::string& name, const std::string& stem) {
  if (name.compare(0, stem.size(), stem) != 0) return -1;
  std::string rest = name.substr(stem.size());
  if (rest.empty()) return 0;
  if (rest.size() > 18 || rest[0] == '0') return -1;
  for (char c : rest)
    if (c < '0' || c > '9') return -1;
  return std::stoll(rest);
}

// The full path of the mission file name of the current directory.
std::string fullpath(const std::string& name) { return currentdirectory() + "/" + name; }

std::string recordof(const std::string& copy) { return copy + ".path"; }

// A copy is a regular file of its own; a link, or another name of one of the
// mission's files, holds nothing the files do not. With mine, only the user's
// own copies count beside the files (another user's planted file is none of
// the user's changes), and in the state directory only those whose record
// names the mission file.
bool iscopy(const place& p, const std::string& name, const std::vector<std::string>& files,
            bool mine) {
  std::string path = p.dir + name;
  struct stat st;
  if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  for (const auto& f : files) {
    struct stat fs;
    if (stat(f.c_str(), &fs) == 0 && fs.st_dev == st.st_dev && fs.st_ino == st.st_ino) return false;
  }
  if (!mine) return true;
  // The state directory is the user's own: what is there was made there for the user.
  if (!p.recorded) return st.st_uid == geteuid();
  std::string record = recordof(path);
  struct stat rs;
  std::vector<unsigned char> held;
  std::string want = fullpath(files.front()) + "\n";
  return lstat(record.c_str(), &rs) == 0 && S_ISREG(rs.st_mode) &&
         readstart(record.c_str(), held, want.size() + 1) &&
         std::string(held.begin(), held.end()) == want;
}

// The highest number among copies of files in p, -1 for none; with mine,
// among the user's own copies of the first file.
long long highest(const place& p, const std::vector<std::string>& files, bool mine) {
  DIR* d = opendir(p.dir.empty() ? "." : p.dir.c_str());
  if (!d) return -1;
  long long top = -1;
  while (const dirent* e = readdir(d)) {
    for (size_t k = 0; k < (mine ? 1 : files.size()); ++k) {
      long long n = numberof(e->d_name, p.lead + files[k] + ".save");
      if (n > top && iscopy(p, e->d_name, files, mine)) top = n;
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
  std::string mname, bname, rname;  // rname: the mission copy's record, where there is one
  bool mission = false, briefing = false;
  int err = 0;
  // Takes back a mission copy left without its briefing's.
  void remove() const {
    if (!mission) return;
    unlink(mname.c_str());
    if (!rname.empty()) unlink(rname.c_str());
  }
  bool done(const pending& p) const { return mission && (briefing || !p.withbriefing); }
  std::string failed() const {
    if (!mission)
      return "unsaved changes could not be kept in " + escapedname(mname) + ": " +
             std::strerror(err);
    return "unsaved changes kept in " + escapedname(mname) + ", but not in " + escapedname(bname) +
           ": " + std::strerror(err);
  }
  std::string kept() const {
    if (!briefing) return "unsaved changes kept in " + escapedname(mname);
    return "unsaved changes kept in " + escapedname(mname) + " and " + escapedname(bname);
  }
};

// A name a copy is to take: what holds it and is no copy (a link, a second
// name of one of the mission's files) goes first, so that a rename that
// replaces nothing can take it.
void clearname(const place& p, const std::string& name, const std::vector<std::string>& files) {
  struct stat st;
  if (lstat((p.dir + name).c_str(), &st) == 0 && !iscopy(p, name, files, false))
    unlink((p.dir + name).c_str());
}

attempt writeat(const place& where, const missiondata& m, const pending& p) {
  attempt a;
  const std::vector<std::string> files = {m.currentfile, m.brieffile};
  const std::string record = fullpath(m.currentfile) + "\n";
  // Each file is put in place only where its name is free, so two editors
  // ending together never take one name: the one that finds it taken tries
  // the next number.
  for (long long n = highest(where, files, false) + 1;; ++n) {
    std::string mfile = m.currentfile + numbered(n), bfile = m.brieffile + numbered(n);
    a.mname = where.path(mfile);
    a.bname = where.path(bfile);
    clearname(where, where.lead + mfile, files);
    if (!writenew(a.mname.c_str(), p.mission, false)) {
      a.err = errno;
      if (a.err == EEXIST) continue;
      return a;
    }
    std::vector<std::string> made = {a.mname};
    auto undo = [&made] {
      for (const auto& name : made) unlink(name.c_str());
    };
    if (where.recorded) {
      std::vector<unsigned char> bytes(record.begin(), record.end());
      if (!writenew(recordof(a.mname).c_str(), bytes, false)) {
        a.err = errno;
        undo();
        if (a.err == EEXIST) continue;
        return a;
      }
      made.push_back(recordof(a.mname));
      a.rname = recordof(a.mname);
    }
    a.mission = true;
    if (!p.withbriefing) return a;
    clearname(where, where.lead + bfile, files);
    if (!writenew(
            a.bname.c_str(), [&m](int fd) { return fillbriefing(m, fd); }, false)) {
      a.err = errno;
      if (a.err == EEXIST) {
        undo();
        a.mission = false;
        a.rname.clear();
        continue;
      }
      return a;
    }
    a.briefing = true;
    return a;
  }
}

// The file name holds exactly bytes (read only when it has their length).
bool fileholds(const std::string& name, const std::vector<unsigned char>& bytes) {
  struct stat st;
  std::vector<unsigned char> b;
  return stat(name.c_str(), &st) == 0 && st.st_size == static_cast<off_t>(bytes.size()) &&
         readstart(name.c_str(), b, bytes.size() + 1) && b == bytes;
}

// The newest copies hold exactly what would be written now, compared a block
// at a time.
bool holds(const keptcopy& c, const missiondata& m, const pending& p) {
  if (!fileholds(c.mission, p.mission)) return false;
  if (!p.withbriefing) return true;
  std::FILE* f = openread(c.of(m.brieffile).c_str());
  if (!f) return false;
  int fd = fileno(f);
  std::vector<unsigned char> theirs;
  bool same =
      lengthof(fd) == thefiles().briefinglength &&
      patchedblocks(m, [fd, &theirs](const unsigned char* b, size_t n, long long at) {
        theirs.resize(n);
        return pread(fd, theirs.data(), n, static_cast<off_t>(at)) == static_cast<ssize_t>(n) &&
               std::equal(b, b + n, theirs.begin());
      });
  std::fclose(f);
  return same;
}

// A soft limit on the size of files written would cut the copies short: it
// is raised to the hard one while they are written (which still holds).
struct nosoftlimit {
  rlimit was{};
  bool raised = false;
  nosoftlimit() {
    if (getrlimit(RLIMIT_FSIZE, &was) != 0 || was.rlim_cur == was.rlim_max) return;
    rlimit up = was;
    up.rlim_cur = up.rlim_max;
    raised = setrlimit(RLIMIT_FSIZE, &up) == 0;
  }
  ~nosoftlimit() {
    if (raised) setrlimit(RLIMIT_FSIZE, &was);
  }
  nosoftlimit(const nosoftlimit&) = delete;
  nosoftlimit& operator=(const nosoftlimit&) = delete;
};

// What is said of briefing edits that no copy could keep.
std::string briefinglost(const missiondata& m) {
  return "; the edits to the briefing's texts and craft entries could not be kept: " +
         escapedname(m.brieffile) + " is no longer the file that was loaded";
}

}  // namespace

void notemission(const missiondata& m) { thefiles().keptmission = comparable(missionbytes(m)); }

void notebriefing(const missiondata& m, long length) {
  filesstate& fs = thefiles();
  fs.keptbriefing = briefingimage(m, length);
  fs.briefinglength = length;
  fs.briefingkept = true;
}

void noteloaded(const missiondata& m) {
  filesstate& fs = thefiles();
  fs.briefingkept = false;
  long long length = lengthof(fs.briefingheld);
  if (fs.fromcopies) {
    // Read from copies: the files still hold what they held, and that is
    // what a save has to put right. Of the briefing only the model's places
    // are read, whatever its length.
    std::vector<unsigned char> file;
    fs.keptmission =
        readstart(m.currentfile, file, longestmission) ? comparable(file) : decltype(file){};
    if (!m.briefloaded || length < 0) return;
    fs.keptbriefing.clear();
    for (const patchbyte& b : briefingpatch(m, static_cast<long>(length))) {
      unsigned char c = 0;
      if (pread(fs.briefingheld, &c, 1, b.at) != 1) return;
      fs.keptbriefing.push_back(c);
    }
    fs.briefinglength = static_cast<long>(length);
    fs.briefingkept = true;
    return;
  }
  notemission(m);
  if (m.briefloaded && length >= 0) notebriefing(m, static_cast<long>(length));
}

bool unsaved(const missiondata& m) { return m.currentfile[0] && whatwouldgo(m).changed; }

std::string emergencysave(const missiondata& m) {
  if (!m.currentfile[0]) return "";  // no mission was ever loaded: no files to go beside
  pending p = whatwouldgo(m);
  if (!p.changed) return "";
  nosoftlimit unlimited;
  const std::string lost = p.briefinglost ? briefinglost(m) : "";
  keptcopy newest;
  if (newestcopy(m.currentfile, newest) && holds(newest, m, p)) {
    std::string said = "unsaved changes already kept in " + escapedname(newest.mission);
    if (p.withbriefing) said += " and " + escapedname(newest.of(m.brieffile));
    return said + lost;
  }
  attempt beside = writeat(here(), m, p);
  if (beside.done(p)) return beside.kept() + lost;
  // Beside the mission they cannot go: into the state directory, both.
  std::string state = statedirectory();
  if (state.empty()) return beside.failed() + lost;
  attempt away;
  if (makedirectory(state)) {
    away = writeat(instate(state), m, p);
  } else {
    away.err = errno;
  }
  if (!away.done(p)) {
    away.remove();
    return beside.failed() + "; nor in " + escapedname(state) + ": " + std::strerror(away.err) +
           lost;
  }
  beside.remove();
  return away.kept() + " (" + escapedname(beside.mission ? beside.bname : beside.mname) + ": " +
         std::strerror(beside.err) + ")" + lost;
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
    long long n = highest(p, {missionfile}, true);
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

void recovernextload() { thefiles().recoverarmed = true; }

bool recoverypending() { return thefiles().recoverarmed; }

std::FILE* openrecovered(const char* found) {
  filesstate& fs = thefiles();
  fs.fromcopies = fs.recoveringbriefing = false;
  if (!fs.recoverarmed || !found) return nullptr;
  fs.recoverarmed = false;
  keptcopy c;
  if (!newestcopy(found, c)) return nullptr;
  std::FILE* f = openread(c.mission.c_str());
  if (!f) return nullptr;
  fs.recovering = c;
  fs.fromcopies = fs.recoveringbriefing = true;
  return f;
}

std::string recoveredbriefing(const char* brieffile) {
  filesstate& fs = thefiles();
  if (!fs.recoveringbriefing) return "";
  fs.recoveringbriefing = false;
  std::string copy = fs.recovering.of(brieffile);
  struct stat st;
  if (lstat(copy.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return "";
  // Beside the files only the user's own; the state directory's are the user's.
  return !fs.recovering.place.empty() || st.st_uid == geteuid() ? copy : "";
}

}  // namespace zandrel
