// The figures of emergency copies under adversity and of the identity
// checks that guard a save: two editors hanging up together, a soft file
// size limit, a long path, files far longer than memory (under a limit on
// the address space, so a fault cannot take the machine), changes made with
// their time put back, and how narrow the window between the last check and
// the rename is left.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "children.h"
#include "console/console.h"
#include "console/scripted.h"
#include "diskfigures.h"
#include "faultinjection.h"
#include "files/emergency.h"
#include "files/files.h"
#include "files/filesstate.h"
#include "missionfixtures.h"
#include "model/mission.h"
#include "screens/loaddialog.h"
#include "screens/savedialog.h"
#include "session.h"

namespace zandrel::fixture {

namespace {

// The copies of m.xwi in the current directory whose header byte 2 is one
// of the values, each counted once.
long pairskept(const std::vector<unsigned char>& values, long& halves) {
  long pairs = 0;
  // halves is output only: what the caller had in it is overwritten, not added to.
  halves = 0;
  for (const auto& name : dirnames()) {
    if (name.rfind("m.xwi.save", 0) != 0) continue;
    bytes m = readfile(name);
    bool ours = m.size() > 2 && std::count(values.begin(), values.end(), m[2]) == 1;
    // substr(5) drops "m.xwi" and leaves the ending, so m.xwi.save3 is looked up beside
    // m.brf.save3.
    bool both = fileexists("m.brf" + name.substr(5));
    pairs += ours && both;
    halves += ours && !both;
  }
  return pairs;
}

// A child's end: its status and its memory peak in KiB.
bool ended(pid_t pid, long* peak = nullptr) {
  int status = 0;
  rusage use{};
  if (wait4(pid, &status, 0, &use) != pid) return false;
  if (peak) *peak = use.ru_maxrss;
  // Only death by SIGHUP itself counts. A child that exits, even with status 0, or dies by another
  // signal gives false, though its peak has been stored by then.
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP;
}

// Empties the current directory, subdirectories with it, before writing the pair, so it may run
// only after a scratchdir has taken the process somewhere disposable.
void fresh(const bytes& mission, const bytes& briefing) {
  for (const auto& name : dirnames()) std::filesystem::remove_all(name);
  writefile("m.xwi", mission);
  writefile("m.brf", briefing);
}

}  // namespace

// Both children block on one pipe at the main menu, and the parent lets them go by closing it, so
// their hangups fall as close together as the scheduler allows.
diskresult togetherhangups(bool quick) {
  std::printf("\nEmergency copies of two editors of one mission hanging up together\n");
  diskresult r;
  statehome state;
  scriptedsession s;
  scratchdir dir;
  const bytes mission = missionbytes(3, 2), briefing = plainbriefing();
  const int trials = quick ? 5 : 50;
  long pairs = 0, halves = 0, failed = 0;
  for (int t = 0; t < trials; ++t) {
    // Removes the copies of the trial before, so that pairskept() counts this trial's alone.
    fresh(mission, briefing);
    int go[2];
    if (pipe(go) != 0) return {0, 1};
    auto wait = [&go](missiondata&) {
      // The child gives up its own copy of the write end. A read on a pipe sees end of file only
      // when no write end is open anywhere, so keeping it would block the child for good.
      close(go[1]);
      char c;
      if (read(go[0], &c, 1) < 0) {}
    };
    pid_t a = hangupchild(50, wait), b = hangupchild(51, wait);
    usleep(20000);  // both at the menu, waiting for the word to go
    close(go[0]);
    // This is the last write end once both children have closed theirs: both reads return 0 and
    // both children go on.
    close(go[1]);
    failed += !ended(a) + !ended(b);
    long h = 0;
    long p = pairskept({50, 51}, h);
    pairs += p;
    halves += h;
    // One pair with 50 and one with 51 are due. A copy overwritten by the other editor would leave
    // one pair and count the trial as wrong.
    r.wrong += p != 2;
    r.lost += differing(readfile("m.xwi"), mission) + differing(readfile("m.brf"), briefing);
  }
  r.wrong += failed;
  std::printf(
      "  %d trials of two editors (header byte 2 set to 50 and 51) let go at one moment:\n"
      "  pairs kept %ld of %d, half pairs %ld, editors that did not end by the hangup %ld\n",
      trials, pairs, 2 * trials, halves, failed);
  verdict(r);
  return r;
}

diskresult hostilelimits() {
  std::printf("\nEmergency copies under a soft file size limit and from a long path\n");
  diskresult r;
  statehome state;
  scriptedsession s;
  scratchdir dir;
  const bytes mission = missionbytes(3, 2), briefing = plainbriefing();

  // ulimit -S -f 1, the hard limit unlimited.
  fresh(mission, briefing);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  // A process may raise its soft limit again, but no further than the hard one, so the case is
  // tried only where the hard limit leaves full room.
  bool limitable = old.rlim_max == RLIM_INFINITY;
  if (limitable) {
    pid_t pid = hangupchild(60, [](missiondata&) {
      // With SIGXFSZ ignored, a write beyond the limit fails with an error instead of killing the
      // child before its hangup.
      signal(SIGXFSZ, SIG_IGN);
      rlimit soft{};
      getrlimit(RLIMIT_FSIZE, &soft);
      soft.rlim_cur = 1;
      setrlimit(RLIMIT_FSIZE, &soft);
    });
    bool end = ended(pid);
    bytes m = readorempty("m.xwi.save"), b = readorempty("m.brf.save");
    // The sizes are compared before m[2] is read, because readorempty() gives no bytes at all for
    // a copy that is not there.
    bool whole = end && m.size() == mission.size() && m[2] == 60 && b.size() == briefing.size();
    r.wrong += !whole;
    std::printf("  soft limit of 1 byte: copies %s\n",
                whole ? "kept whole (m.xwi.save, m.brf.save)" : "NOT kept");
  } else {
    std::printf("  soft limit: not run, the hard limit is not unlimited here\n");
  }

  // A directory that takes no copy at the end of a path of 300 characters:
  // the copies go to the state directory under a name of bounded length.
  std::string top = std::filesystem::current_path().string();
  // This adds 5 + 140 + 1 + 140 = 286 characters to the scratch directory's path, in two long
  // components because a single name is commonly limited to 255 bytes.
  std::string deep = "long/" + std::string(140, 'd') + "/" + std::string(140, 'e');
  std::filesystem::create_directories(deep);
  bool moved = chdir(deep.c_str()) == 0;
  size_t pathlength = std::filesystem::current_path().string().size();
  fresh(mission, briefing);
  // Both files are opened to everyone before the directory is closed to writing, so that the user
  // the child turns into can still read them.
  chmod("m.xwi", 0666);
  chmod("m.brf", 0666);
  chmod(".", 0555);
  pid_t pid = hangupchild(61, [](missiondata&) {
    // Static, so that the object outlives this call: the hangup comes only after the lambda has
    // returned, and the other user must still be in force then.
    static std::optional<unprivileged> user;
    user.emplace();  // as root: a user the directory takes no file from
  });
  bool end = ended(pid);
  // Writable again, so that the files in it can be removed when the scratch directory goes.
  chmod(".", 0700);
  long copies = 0, longest = 0;
  for (const auto& e : std::filesystem::directory_iterator(state.dir())) {
    std::string name = e.path().filename().string();
    longest = std::max(longest, static_cast<long>(name.size()));
    if (name.ends_with("m.xwi.save") && readfile(e.path().string())[2] == 61) ++copies;
    if (name.ends_with("m.brf.save") && readfile(e.path().string()).size() == briefing.size())
      ++copies;
  }
  // The directory listing must show the two originals and nothing else, which proves that no copy
  // or temporary file was left beside them.
  bool right =
      moved && end && copies == 2 && dirnames() == std::vector<std::string>{"m.brf", "m.xwi"};
  r.wrong += !right;
  std::printf(
      "  from a directory that takes no copy, %zu characters down: %ld of 2 copies kept in the\n"
      "  state directory, the longest name there %ld characters\n",
      pathlength, copies, longest);
  if (chdir(top.c_str()) != 0) ++r.wrong;
  verdict(r);
  return r;
}

namespace {

// 32 times the address space the children get, so a routine that tried to hold such a file in
// memory whole could not succeed.
const long long huge = 32LL << 30;

// ftruncate() sets the length without writing data, so the file is sparse and takes next to no
// disk space. There is no O_TRUNC: an existing m.brf keeps its bytes and grows by zeros behind
// them.
void longfile(const char* name, long long length) {
  int fd = open(name, O_WRONLY | O_CREAT, 0600);
  if (fd < 0) return;
  if (ftruncate(fd, static_cast<off_t>(length)) != 0) std::perror(name);
  close(fd);
}

// At most this much address space for the children (ulimit -v).
constexpr rlim_t addresslimit = 1ULL << 30;

// Lowers the soft and the hard limit together, which an ordinary process cannot undo. It is
// therefore called in children only, never in the parent.
void limitaddresses() {
  rlimit as{addresslimit, addresslimit};
  setrlimit(RLIMIT_AS, &as);
}

}  // namespace

diskresult hugefiles() {
  std::printf("\nMemory at a hangup and at --recover with files of 32 GiB (sparse)\n");
  diskresult r;
  statehome state;
  scriptedsession s;
  missiondata& current = s.mission;
  scratchdir dir;
  const bytes mission = missionbytes(3, 2), briefing = plainbriefing();
  struct hugecase {
    const char* name;
    std::function<void(missiondata&)> before;  // in the child, before the hangup
    const char* brfcopy;                       // the briefing's copy expected, or none
  };
  const hugecase cases[] = {
      {"the briefing grown to 32 GiB after the load",
       [](missiondata& current) {
         // hangupchild() changes a mission header byte only; this flips a bit of the briefing, so
         // that the briefing has an edit of its own to keep.
         current.brief[4] ^= 1;
         longfile("m.brf", huge);
       },
       nullptr},
      {"a planted 32 GiB m.xwi.save7 and m.brf.save7",
       [](missiondata& current) {
         current.brief[4] ^= 1;
         longfile("m.xwi.save7", huge);
         longfile("m.brf.save7", huge);
       },
       "m.brf.save8"},
  };
  // The peak of a child that does nothing is the base the other peaks are read against, since a
  // forked child starts with the parent's memory.
  long idle = childpeak([] {});
  for (const auto& c : cases) {
    fresh(mission, briefing);
    long peak = 0;
    pid_t pid = hangupchild(70, [&c](missiondata& m) {
      limitaddresses();
      c.before(m);
    });
    bool end = ended(pid, &peak);
    // A planted .save7 makes .save8 the next name; with no copies there the first name is plain
    // .save. A null brfcopy stands for a briefing that must get no copy.
    std::string mcopy = c.brfcopy ? "m.xwi.save8" : "m.xwi.save";
    bool right =
        end && readorempty(mcopy).size() == mission.size() &&
        (c.brfcopy ? readorempty(c.brfcopy).size() == briefing.size() : !fileexists("m.brf.save"));
    r.wrong += !right;
    std::printf("  hangup, %s: memory peak %.1f MiB, %s\n", c.name, peak / 1024.0,
                right ? (c.brfcopy ? "both copies kept"
                                   : "the mission's copy kept, the briefing's "
                                     "edits told as not kept")
                      : "WRONG");
  }

  // --recover with a 32 GiB briefing beside small copies.
  fresh(mission, briefing);
  loadbase(s, "m");
  current.header[2] = 71;
  current.brief[4] ^= 1;
  // The copies are made while the briefing is still short. Only afterwards is m.brf grown, so the
  // recovery meets a small copy beside a huge original.
  emergencysave(current);
  longfile("m.brf", huge);
  long peak = childpeak([&] {
    limitaddresses();
    recovernextload();
    std::strcpy(s.startfile, "m");
    loadfile(s);
    // 71 was put in the model before the copies were made and is not in m.xwi itself, so finding
    // it shows that the copy was loaded. A miss is told through the exit status.
    if (current.header[2] != 71) _exit(1);
  });
  r.wrong += peak < 0;
  std::printf("  --recover, a 32 GiB briefing beside small copies: memory peak %.1f MiB, %s\n",
              peak / 1024.0, peak < 0 ? "FAILED" : "the copies loaded");
  std::printf("  a child doing nothing: %.1f MiB; address space limited to %llu MiB\n",
              idle / 1024.0, static_cast<unsigned long long>(addresslimit >> 20));
  r.lost += differing(readfile("m.xwi"), mission);
  verdict(r);
  return r;
}

namespace {

// Another program's rewrite in place at the same size, with the file's
// modification time put back as it was.
void rewriteuntimed(const char* name) {
  struct stat st;
  if (stat(name, &st) != 0) return;
  bytes b = readfile(name);
  for (size_t i = 0; i < b.size(); i += 7) b[i] ^= 0x5A;
  // Opened without O_TRUNC and written from offset 0, so the file stays the same one and its size
  // does not change even for a moment.
  int fd = open(name, O_WRONLY);
  if (fd < 0) return;
  if (pwrite(fd, b.data(), b.size(), 0) < 0) std::perror(name);
  close(fd);
  // utimensat() can put back the access and modification times but not the status change time,
  // which the kernel moves on. That time is what is left to tell the rewrite by.
  struct timespec times[2] = {st.st_atim, st.st_mtim};
  utimensat(AT_FDCWD, name, times, 0);
}

}  // namespace

diskresult timeputback() {
  std::printf("\nSaving files changed after the load with their modification time put back\n");
  diskresult r;
  scriptedsession s;
  missiondata& current = s.mission;
  scratchdir dir;
  struct backcase {
    const char* name;
    const char* file;
    std::function<void()> act;
  };
  // Each act leaves the modification time as it was at the load: the rewrites put it back, and a
  // change of mode, link count or owner does not touch it.
  const backcase cases[] = {
      {"the mission file rewritten at the same size", "m.xwi", [] { rewriteuntimed("m.xwi"); }},
      {"the briefing rewritten at the same size", "m.brf", [] { rewriteuntimed("m.brf"); }},
      {"the mission file's mode changed", "m.xwi", [] { chmod("m.xwi", 0604); }},
      {"the mission file given a second name", "m.xwi", [] { link("m.xwi", "second"); }},
      {"the briefing's owner changed and given back", "m.brf",
       [] {
         // The two owner changes cancel out, so comparing owner ids before and after shows
         // nothing; only the status change time has moved.
         struct stat st;
         if (stat("m.brf", &st) == 0 && chown("m.brf", 65534, 65534) == 0)
           chown("m.brf", st.st_uid, st.st_gid);
         else
           chmod("m.brf", 0604);  // not root: a change of mode in its place
       }},
  };
  long asked = 0;
  for (const auto& c : cases) {
    fresh(missionbytes(3, 2), plainbriefing());
    unlink("second");
    loadbase(s, "m");
    change(current);
    c.act();
    // Taken after the act, so the bytes to be preserved are the other program's and not those that
    // were loaded.
    bytes theirs = readfile(c.file);
    bool ok = saveanswering(s, "n");
    bool told = shows(std::string(c.file) + " has changed since it was loaded. Overwrite?");
    long lost = differing(readfile(c.file), theirs);
    r.lost += lost;
    bool right = ok && told && lost == 0;
    asked += right;
    if (!right) {
      ++r.wrong;
      std::printf("  WRONG: %s\n", c.name);
    }
  }
  std::printf(
      "  changes: %zu (the mission file and the briefing rewritten in place at the same size,\n"
      "  a mode, a second name, an owner changed and given back); each asked \"has changed since\n"
      "  it was loaded. Overwrite?\" and with n left the other program's bytes: %ld\n",
      std::size(cases), asked);
  verdict(r);
  return r;
}

namespace {

// Set by checked() and read by atrename(), so each gap runs from the latest check before a rename.
std::chrono::steady_clock::time_point lastcheck;
std::vector<double> gaps;  // microseconds from the last check to the rename

void checked() { lastcheck = std::chrono::steady_clock::now(); }

// Called with the name of a step of the rewrite; steps other than the rename add no gap.
int atrename(const char* step) {
  if (std::strcmp(step, "rename") == 0)
    gaps.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - lastcheck)
            .count());
  return 0;
}

}  // namespace

diskresult savewindow(bool quick) {
  std::printf("\nThe window between a save's last check of the file and its rename\n");
  diskresult r;
  scriptedsession s;
  missiondata& current = s.mission;
  scratchdir dir;
  gaps.clear();
  // The hooks go in after the session is built, because its constructor replaces the whole
  // filesstate and would drop them.
  thefiles().rewritechecked = checked;
  thefiles().rewritefault = atrename;
  fresh(missionbytes(3, 2), plainbriefing());
  loadbase(s, "m");
  const int saves = quick ? 20 : 200;
  for (int k = 0; k < saves; ++k) {
    change(current);
    r.wrong += !saveanswering(s, "");
  }
  // The gaps of the small saves are set aside and the list emptied, so the save of the long
  // briefing is measured alone.
  std::vector<double> small = gaps;
  gaps.clear();
  // The longest briefing: its copy takes most of a second, the window does not grow.
  writefile("big.xwi", missionbytes(3, 1));
  sparsebriefing("big.brf", 256LL << 20);
  loadbase(s, "big");
  change(current);
  auto start = std::chrono::steady_clock::now();
  r.wrong += !saveanswering(s, "");
  double whole = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  thefiles().rewritechecked = nullptr;
  thefiles().rewritefault = nullptr;
  std::vector<double> big = gaps;
  std::sort(small.begin(), small.end());
  // A save renames two files, so 20 quick saves must give 40 gaps, 200 full ones 400, and the
  // single long save 2. Another number means that a hook missed a rename or a file was not
  // written.
  r.wrong += small.size() != static_cast<size_t>(2 * saves) || big.size() != 2;
  // The median and the maximum below index into both lists, so an empty one ends the check here,
  // already counted as wrong.
  if (small.empty() || big.empty()) return r;
  std::printf(
      "  %d saves of a small mission (both files): from the check to the rename median %.1f us,\n"
      "  at most %.1f us; a save of the 256 MiB briefing took %.2f s, its window %.1f us\n",
      saves, small[small.size() / 2], small.back(), whole, std::max(big[0], big[1]));
  verdict(r);
  return r;
}

}  // namespace zandrel::fixture
