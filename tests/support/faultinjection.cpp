/*
 * Saves a mission while some resource is made to fail, and judges what is left on disk. savetrial
 * lays out both files for a route, loads and changes them, and saves between a fault's inject and
 * lift. It then compares files and screen with the old bytes and with those of an undisturbed save
 * from expectedsave, and saves again to see whether writing recovers. Process limits and a small
 * tmpfs with filler files provide the faults. File names are relative, so the current directory is
 * shared state throughout.
 */
#include "faultinjection.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>

#include "console/console.h"
#include "console/leave.h"
#include "console/scripted.h"
#include "files/files.h"
#include "files/filesstate.h"
#include "model/briefing.h"
#include "model/mission.h"
#include "screens/loaddialog.h"
#include "screens/savedialog.h"

namespace zandrel::fixture {

namespace fs = std::filesystem;

namespace {

// The change every trial makes: a header byte (mission file only), a letter
// of ship group 1's name (both files) and a letter of the title (briefing).
void change(missiondata& m) {
  // XOR with a non-zero value always alters the byte, whatever was loaded, so old and saved files
  // can be told apart. Doing it twice restores the original, so make it once per load.
  m.header[3] ^= 0xA5;
  m.buf[0][1] ^= 0x20;
  m.brief[4] ^= 0x01;
}

void load(sessiondata& s, const std::string& base) {
  std::strcpy(s.startfile, base.c_str());
  loadfile(s);
}

// Counts mismatched bytes plus the difference in length: 5 bytes against 8, with one of the 5
// wrong, gives 1 + 3 = 4. Zero means identical.
long differing(const bytes& got, const bytes& want) {
  size_t n = std::min(got.size(), want.size());
  long d = static_cast<long>(std::max(got.size(), want.size()) - n);
  for (size_t i = 0; i < n; ++i) d += got[i] != want[i];
  return d;
}

// A file that is gone counts as all of its expected bytes lost.
long lostin(const std::string& name, const bytes& want) {
  if (!fileexists(name)) return static_cast<long>(want.size());
  return differing(readfile(name), want);
}

// savetrial matches these at the very start of a screen row, so the leading spaces are part of the
// match.
const char* const failures[] = {
    "Unable to open file: ",
    "Unable to write: ",
    "Unable to write to file: ",
    "   Unable to write mission briefing: ",
    "   Unable to locate mission briefing.",
};

std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

std::string screenrows() {
  std::string all;
  for (int row = 1; row <= 25; ++row) all += rowtext(row) + "\n";
  return all;
}

faultmission smallmission() {
  bytes block = titlerecord("Faults under test");
  append(block, textstring("Fly to the buoy and wait there."));
  return {"small", missionbytes(3, 2), briefingbytes(3, 400, block, 1200)};
}

faultmission fullmission() {
  bytes block = titlerecord("Every slot taken");
  for (int k = 0; k < 8; ++k)
    append(block, textstring("Hold the line, flight " + std::to_string(k)));
  return {"full", missionbytes(shipslots, objectslots), briefingbytes(20, 2000, block, briefsize)};
}

const char* routename(route r) {
  switch (r) {
    case route::beside: return "a new file beside the old one";
    case route::hardlinks: return "in place: hard links";
    case route::readonlydir: return "in place: a directory that takes no new files";
  }
  return "";
}

void expectedsave(sessiondata& s, const faultmission& m, bytes& mission, bytes& briefing) {
  scratchdir own;
  // These writes happen in a scratch directory of their own with no fault active, and the results
  // are read back before it goes.
  writefile(m.base + ".xwi", m.mission);
  writefile(m.base + ".brf", m.briefing);
  load(s, m.base);
  change(s.mission);
  savefile(s.mission, 0);
  mission = readfile(m.base + ".xwi");
  briefing = readfile(m.base + ".brf");
}

trial savetrial(sessiondata& s, const faultmission& m, route r, const fault& f) {
  // The same mission is tried under many faults: its saved files once.
  static faultmission last;
  static bytes newmission, newbriefing;
  // All three parts are compared, since two missions may share a base name. A new mission costs
  // one extra save through s, which the load below replaces.
  if (last.base != m.base || last.mission != m.mission || last.briefing != m.briefing) {
    expectedsave(s, m, newmission, newbriefing);
    last = m;
  }

  trial t;
  const std::string mname = m.base + ".xwi", bname = m.base + ".brf";
  // Filler files stay, because removing them would give back the space or inodes a fault depends
  // on.
  for (const auto& name : dirnames())
    if (!isfiller(name)) fs::remove_all(name);
  writefile(mname, m.mission);
  writefile(bname, m.briefing);
  if (r == route::hardlinks) {
    // The second names show whether the save wrote into the same file: had it put a new file in
    // place, keep.xwi would still hold the old bytes and count as lost.
    if (link(mname.c_str(), "keep.xwi") != 0 || link(bname.c_str(), "keep.brf") != 0)
      throw std::runtime_error("no hard links here");
  }
  // Before the load: a mode changed after it is a change to the file.
  if (r == route::readonlydir) {
    // The save runs as another user when the test runs as root, so the files must be writable by
    // everyone.
    chmod(mname.c_str(), 0666);
    chmod(bname.c_str(), 0666);
  }
  load(s, m.base);
  change(s.mission);

  // As an unprivileged user the directory can be made one that takes no new
  // files; the files themselves stay writable.
  auto save = [&] {
    std::optional<unprivileged> user;
    if (r == route::readonlydir) {
      // For root, 0755 suffices, since the user switched to is not the owner; otherwise the
      // owner's own write permission has to go. The mode is set before the switch and put back
      // after it ends, while this process has the right to do so.
      chmod(".", geteuid() == 0 ? 0755 : 0555);
      user.emplace();
      if (!user->ok) return false;
    }
    savefile(s.mission, 0);
    user.reset();
    if (r == route::readonlydir) chmod(".", 0700);
    return true;
  };

  resetconsole();
  // The fault covers the save alone; the checks below read files and list the directory, which it
  // could disturb.
  f.inject();
  bool ran = save();
  f.lift();
  if (!ran) {
    chmod(".", 0700);
    return t;
  }
  t.ran = true;

  for (int row = 1; row <= 25; ++row) {
    std::string line = rowtext(row);
    for (const char* text : failures)
      if (t.report.empty() && line.compare(0, std::strlen(text), text) == 0)
        t.report = trimmed(line);
    if (line.find("          File written.") != std::string::npos) t.missionwritten = true;
    // Three leading spaces mark the messages about the briefing; those about the mission file
    // start in the first column.
    if (line.rfind("   Unable to", 0) == 0) t.briefingfailed = true;
  }

  // Each file is either as it was or as saved, never anything in between.
  const bytes& wantm = t.missionwritten ? newmission : m.mission;
  // The briefing is expected to be new only if both writes succeeded. If the mission was written
  // and the briefing failed, the pair wanted is new mission and old briefing.
  const bytes& wantb = t.missionwritten && !t.briefingfailed ? newbriefing : m.briefing;
  t.lost = lostin(mname, wantm) + lostin(bname, wantb);
  if (r == route::hardlinks) t.lost += lostin("keep.xwi", wantm) + lostin("keep.brf", wantb);
  for (const auto& name : dirnames())
    if (!isfiller(name) && name != mname && name != bname && name != "keep.xwi" &&
        name != "keep.brf")
      t.strays = true;

  // Writing works again: the next save puts the whole mission into both files.
  resetconsole();
  // The session still holds the changed mission, so the bytes expected are the same as for the
  // first save.
  save();
  long missed = lostin(mname, newmission) + lostin(bname, newbriefing);
  bool clean = screenrows().find("Unable") == std::string::npos;
  t.recovered = missed == 0 && clean;
  t.lost += missed;
  return t;
}

// Both functions share one state through the pointer, so lift restores what inject found. Call
// inject first: lift alone would set zero limits.
fault sizelimit(long bytes) {
  struct state {
    rlimit old{};
    void (*oldsig)(int) = nullptr;
  };
  auto s = std::make_shared<state>();
  return {[s, bytes] {
            getrlimit(RLIMIT_FSIZE, &s->old);
            // With the signal ignored, a write beyond the limit fails with an error instead of
            // ending the process.
            s->oldsig = std::signal(SIGXFSZ, SIG_IGN);
            rlimit small = s->old;
            // Only the soft limit is lowered, because an unprivileged process could not raise a
            // hard limit again.
            small.rlim_cur = static_cast<rlim_t>(bytes);
            setrlimit(RLIMIT_FSIZE, &small);
          },
          [s] {
            setrlimit(RLIMIT_FSIZE, &s->old);
            std::signal(SIGXFSZ, s->oldsig);
          }};
}

fault fewdescriptors(int spare) {
  auto old = std::make_shared<rlimit>();
  return {[old, spare] {
            getrlimit(RLIMIT_NOFILE, old.get());
            // open returns the lowest free descriptor, and the limit is one above the highest
            // number allowed. If 5 is free and spare is 2, the limit is 7 and descriptors 5 and 6
            // can still be opened, provided they are not in use.
            int lowest = open("/dev/null", O_RDONLY | O_CLOEXEC);
            close(lowest);
            rlimit few = *old;
            few.rlim_cur = static_cast<rlim_t>(lowest + spare);
            setrlimit(RLIMIT_NOFILE, &few);
          },
          [old] { setrlimit(RLIMIT_NOFILE, old.get()); }};
}

// On failure ok stays unset, why tells the reason and whatever was set up is undone, except the
// namespace. That is entered once per process and kept for later disks.
smalldisk::smalldisk(long pages, long inodes) {
  static bool namespaced = false;
  if (!namespaced) {
    // A mount namespace of this process only, so nothing outside sees the disk.
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      why = std::string("no mount namespace: ") + std::strerror(errno);
      return;
    }
    namespaced = true;
  }
  back = fs::current_path().string();
  mkdir("disk", 0755);
  // Sixteen pages give size=65536. With inodes at 0 the option is left out and tmpfs uses its own
  // default.
  std::string options = "size=" + std::to_string(pages * 4096) + ",mode=0755";
  if (inodes) options += ",nr_inodes=" + std::to_string(inodes);
  if (mount("tmpfs", "disk", "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
    why = std::string("no tmpfs: ") + std::strerror(errno);
    rmdir("disk");
    return;
  }
  if (chdir("disk") != 0) {
    why = std::string("cannot enter the disk: ") + std::strerror(errno);
    umount2("disk", MNT_DETACH);
    rmdir("disk");
    return;
  }
  ok = true;
}

smalldisk::~smalldisk() {
  if (!ok) return;
  // The mount point's name is relative to the old directory, so going back comes first.
  if (chdir(back.c_str()) != 0) return;
  umount2("disk", MNT_DETACH);
  rmdir("disk");
}

void smalldisk::fill(long pages) {
  int fd = open("filler", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("no filler");
  static const unsigned char block[4096] = {};
  long size = 0;
  for (;;) {
    ssize_t n = write(fd, block, sizeof block);
    if (n <= 0) break;
    size += n;
  }
  // The disk is filled until a write fails, then the filler is shortened to free the pages asked
  // for: 16 pages written and 3 wanted leave 13 × 4096 = 53248 bytes. Asking for more than was
  // written empties it.
  long keep = size - pages * 4096;
  if (ftruncate(fd, keep < 0 ? 0 : keep) != 0) throw std::runtime_error("filler stays");
  close(fd);
}

void smalldisk::unfill() { unlink("filler"); }

void smalldisk::fillinodes(long spare) {
  // fillers ends as the number of files left, named from inode0 upwards. O_EXCL stops at a name
  // that exists, so call unfillinodes before filling again.
  for (fillers = 0;; ++fillers) {
    std::string name = "inode" + std::to_string(fillers);
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) break;
    close(fd);
  }
  for (long k = 0; k < spare && fillers > 0; ++k) {
    --fillers;
    unlink(("inode" + std::to_string(fillers)).c_str());
  }
}

void smalldisk::unfillinodes() {
  while (fillers > 0) {
    --fillers;
    unlink(("inode" + std::to_string(fillers)).c_str());
  }
}

void steppedkeys::then(std::function<void()> f) {
  // The -1 holds the step's place among the keys; the nth marker belongs to the nth function in
  // steps.
  keys.push_back(-1);
  steps.push_back(std::move(f));
}

int steppedkeys::key() {
  while (!keys.empty() && keys.front() == -1) {
    keys.pop_front();
    // The step leaves both queues before it runs, so one that throws, as a signal step may, is not
    // run again.
    auto f = std::move(steps.front());
    steps.pop_front();
    f();
  }
  if (keys.empty()) leavekeysout();
  int k = keys.front();
  keys.pop_front();
  return k;
}

// savetrial neither deletes these nor counts them as strays, so a mission's base name must not
// begin with inode.
bool isfiller(const std::string& name) { return name == "filler" || name.rfind("inode", 0) == 0; }

// Records the files' present identities as the ones last seen, so a change made before this call
// no longer shows as one. A file that cannot be opened keeps its old identity, and a briefing not
// known before stays unknown.
void seenasnow(const missiondata& m) {
  auto now = [](const char* name, fileid& seen) {
    int fd = open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    seen = identityof(fd);
    close(fd);
  };
  now(m.currentfile, thefiles().missionseen);
  if (thefiles().briefingseen.known) now(m.brieffile, thefiles().briefingseen);
}

}  // namespace zandrel::fixture
