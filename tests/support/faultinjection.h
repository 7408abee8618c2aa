#pragma once
// Saving while writes fail: one mission saved under one injected fault, then
// saved again once the fault is lifted. Used by the tests and by the figures
// of tools/reliability.cpp.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "console/terminal.h"
#include "missionfixtures.h"
#include "model/session.h"

namespace zandrel::fixture {

// A mission to save under faults: its two files as they are before the save.
struct faultmission {
  std::string base;
  bytes mission, briefing;
};
// Three ship groups, two object groups and a briefing of 1600 bytes.
faultmission smallmission();
// 20 ship groups, 100 object groups and a text block of 5000 bytes.
faultmission fullmission();

// How the save reaches the files: a new file beside each old one, or in place
// because the old files have second names (hard links) or the directory takes
// no new files (as an unprivileged user).
enum class route { beside, hardlinks, readonlydir };
const char* routename(route r);

// The outcome of one save under a fault.
struct trial {
  std::string report;           // the failure's line on the screen, or empty
  bool missionwritten = false;  // "File written." was shown
  bool briefingfailed = false;  // ... and the briefing line after it
  long lost = 0;                // bytes of the files that are neither the old ones nor the
                                // saved ones where each must be (the length difference included)
  bool strays = false;          // files left behind that are not the mission's
  bool recovered = false;       // the save after the fault wrote both files whole
  bool ran = false;             // false: the route cannot be set up here
};

// A fault: inject() before the save, lift() after it.
struct fault {
  std::function<void()> inject, lift;
};

// Writes m's files into the current directory, loads them, makes a change to
// each file's part of the mission, saves under f, lifts it, looks at the
// screen and the files, and saves again, through session s (a scripted one).
trial savetrial(sessiondata& s, const faultmission& m, route r, const fault& f);

// The bytes a save of m with the trial's change writes (an undisturbed save
// in a directory of its own).
void expectedsave(sessiondata& s, const faultmission& m, bytes& mission, bytes& briefing);

// Faults. A file size limit (writes beyond it fail with EFBIG; SIGXFSZ is
// ignored while it lasts).
fault sizelimit(long bytes);
// No file descriptors but spare ones.
fault fewdescriptors(int spare);

// A small file system of its own (tmpfs, in a mount namespace of this
// process), mounted on "disk" in the current directory and made the current
// directory while it lives. ok is false, with why, where the machine does not
// allow it (no root, no namespaces).
struct smalldisk {
  bool ok = false;
  std::string why;
  std::string back;
  explicit smalldisk(long pages, long inodes = 0);
  ~smalldisk();
  smalldisk(const smalldisk&) = delete;
  smalldisk& operator=(const smalldisk&) = delete;

  // Takes all free space but pages pages; gives it back.
  void fill(long pages);
  void unfill();
  // Takes all free file entries (inodes) but spare; gives them back.
  void fillinodes(long spare);
  void unfillinodes();
  long fillers = 0;
};
// The names the disk's fillers take: not the mission's, and not strays.
bool isfiller(const std::string& name);

// Keys with things to do between them: a step runs when the program asks for
// the key after it (a step may end the program, as a signal does).
struct steppedkeys : terminal {
  void key(int k) { keys.push_back(k); }
  void then(std::function<void()> f);
  void show(const screen&) override {}
  int key() override;

 private:
  std::deque<std::function<void()>> steps;
  std::deque<int> keys;  // -1 marks a step
};

// The lines on the virtual screen.
std::string screenrows();

// The loaded mission m's files taken as they are now, as if they had been so at
// the load: for set-ups that change a mode, an owner or a name of a file
// after loading it, which a save would otherwise ask about.
void seenasnow(const missiondata& m);

}  // namespace zandrel::fixture
