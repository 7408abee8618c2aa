// Fuzz target: the input as the keys of a whole program run (see script.h:
// changes of the window's size and signals that end the program come among
// them), from the title screen to the end, started on the demo mission in a
// directory that also holds a mission at full capacity ("full"), a copy of
// the demo under a tour mission's name ("defect", tour 1 mission 1) and a
// mission without its briefing ("lone"), so that every editor, every load
// path, the map at every window size and saving are within reach of the
// keys. It checks:
//  - the run ends within its keys: at most one read past the last one, and
//    a frame only where a key is read (keycap bounds the keys, so no input
//    can keep it going);
//  - no frame holds a cell the terminal would get as a control byte;
//  - at a signal that keeps changes, the emergency copies are written
//    exactly when the mission holds unsaved changes, and --recover then
//    loads from them the mission as it was in memory, which a save puts
//    back into its files;
//  - afterwards each mission is loaded and saved once more, as the next run
//    would: every mission file is as long as its counts say, every briefing
//    file as long as it was with every byte outside the places a save writes
//    as it was, and no file was made or left behind.

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/program.h"
#include "console/console.h"
#include "console/leave.h"
#include "console/scripted.h"
#include "console/signals.h"
#include "demomission.h"
#include "files/emergency.h"
#include "hostilemissions.h"
#include "missionfixtures.h"
#include "missions.h"
#include "model/mission.h"
#include "model/saveimage.h"
#include "regions.h"
#include "scratch.h"
#include "screens/loaddialog.h"
#include "screens/savedialog.h"
#include "script.h"
#include "session.h"

using namespace zandrel;
using fixture::bytes;

namespace {

constexpr size_t keycap = 8192;

std::vector<std::pair<std::string, bytes>> files;

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "fuzzsession: %s\n", what.c_str());
  std::abort();
}

bool endswith(const std::string& s, const char* ext) {
  std::string e = ext;
  return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}

// The bytes of a briefing file that no save writes, set to isolated ones
// between zeros: loading would clear them if it ever took them for part of
// the text block, and a save would then write the change.
bytes roughened(bytes b) {
  std::vector<fuzz::cell> regions = fuzz::saveregions(b);
  for (size_t at = 0; at < b.size(); ++at)
    if (regions[at].k == fuzz::kind::untouched && at != 2) b[at] = at % 3 == 1;
  return b;
}

// The keyboard of the run: it counts the reads, and checks every frame for
// cells that would reach the terminal as controls.
struct sessionkeys : fixture::checkingkeys {
  long reads = 0;
  int key() override {
    ++reads;
    return checkingkeys::key();
  }
};

bool copyname(const std::string& name) { return name.find(".save") != std::string::npos; }

// What the emergency copies of the mission in memory must bring back: the
// mission file as a save would write it, and the model's bytes of the
// briefing file.
struct image {
  bytes mission, briefing;
};
image imageof(const missiondata& m) {
  image i{missionbytes(m), {}};
  struct stat st;
  if (m.briefloaded && stat(m.brieffile, &st) == 0)
    i.briefing = briefingimage(m, static_cast<long>(st.st_size));
  return i;
}

// The run ended by sig, with held the mission in memory then, as the program
// entry handles it: the copies are written when the signal keeps changes;
// then --recover, and a save.
void aftersignal(const missiondata& held, int sig) {
  if (!keepschanges(sig)) return;
  bool changed = unsaved(held);
  // The copies are read as a fresh start of the program reads the files: the
  // ship group records beyond the count are empty, and the craft slots they
  // fill are written from them.
  static missiondata fresh;
  fresh = held;
  for (int i = held.ships[0]; i < shipslots; ++i) std::memset(fresh.buf[i], 0, shipfield::size);
  image was = imageof(fresh);
  std::string base = held.rawfile;
  std::vector<std::string> before = fixture::dirnames(".");
  std::string told = emergencysave(held);
  std::vector<std::string> after = fixture::dirnames(".");
  if (!changed) {
    if (!told.empty() || after != before) fail("copies were written without a change: " + told);
    return;
  }
  if (told.compare(0, 23, "unsaved changes kept in") != 0 || after.size() <= before.size())
    fail("the changes were not kept: " + told);

  scriptedsession again;
  missiondata& current = again.mission;
  again.keys.type("xx");  // for a message the load may wait on
  std::strcpy(again.startfile, base.c_str());
  recovernextload();
  try {
    loadfile(again);
  } catch (const leaving&) {
    fail("the load from the copies ended the program");
  }
  image now = imageof(current);
  if (now.mission != was.mission) fail("the mission recovered is not the one kept");
  if (now.briefing != was.briefing) {
    size_t at = 0;
    while (at < now.briefing.size() && at < was.briefing.size() &&
           now.briefing[at] == was.briefing[at])
      ++at;
    fail("the briefing recovered is not the one kept: " + std::to_string(was.briefing.size()) +
         " bytes of the model became " + std::to_string(now.briefing.size()) +
         ", the first difference at " + std::to_string(at));
  }
  try {
    savefile(current, 0);
  } catch (const leaving&) {
    fail("saving the mission recovered ended the program");
  }
  if (unsaved(current)) fail("the mission recovered and saved still differs from its files");
  for (const auto& name : fixture::dirnames("."))
    if (copyname(name)) std::remove(name.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::absolutepaths(argc, argv);
  fuzz::enterscratch("session");
  // Copies that cannot go beside the missions go nowhere else.
  setenv("XDG_STATE_HOME", "/dev/null/state", 1);
  bytes demo = fixture::demomission(), demobrief = roughened(fixture::demobriefing());
  files = {{"demo.xwi", demo},
           {"demo.brf", demobrief},
           {"full.xwi", fuzz::fullmission()},
           {"full.brf", roughened(fuzz::fullbriefing())},
           {"defect.xwi", demo},
           {"defect.brf", demobrief},
           {"lone.xwi", fixture::missionbytes(2, 1)}};
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::clearscratch();
  for (const auto& [name, b] : files) fixture::writefile(name, b);
  std::vector<std::string> before = fixture::dirnames(".");

  {
    scriptedsession session;
    sessionkeys keys;
    useterminal(&keys);
    fuzz::typed typed = fuzz::typescript(keys, data, size, keycap);
    std::string program = "zandrel", start = "demo";
    char* argv[] = {program.data(), start.data(), nullptr};
    int sig = 0;
    try {
      zandrel::zandrel(session, 2, argv);
    } catch (const leaving& l) {
      // Leaving (Exit, exit at the name prompt, e at a missing briefing), a
      // signal or out of keys: all are ways a run ends.
      sig = l.signal;
    }
    useterminal(&session.keys);
    if (keys.reads > typed.entries + typed.twice + 1)
      fail(std::to_string(keys.reads) + " reads of " + std::to_string(typed.entries) +
           " keys and events");
    if (keys.frames > keys.reads)
      fail(std::to_string(keys.frames) + " frames for " + std::to_string(keys.reads) + " reads");
    if (keys.controls)
      fail(std::to_string(keys.controls) + " cells would reach the terminal as controls");
    if (sig) aftersignal(session.mission, sig);
  }

  // Every mission once more, as the next run of the program would find it:
  // what the session wrote must load, and save without harm.
  for (const char* base : {"demo", "full", "defect", "lone"}) {
    scriptedsession again;
    missiondata& current = again.mission;
    again.keys.type("xx");  // for a message the load may wait on
    std::strcpy(again.startfile, base);
    try {
      loadfile(again);
      savefile(current, 0);
    } catch (const leaving&) {
      fail(std::string("loading and saving ") + base + " again ended the program");
    }
    if (std::strcmp(current.rawfile, base) != 0) fail(std::string(base) + " did not load again");
  }

  if (fixture::dirnames(".") != before) fail("the run made or left files");
  for (const auto& [name, b] : files) {
    bytes now = fixture::readfile(name);
    if (endswith(name, ".xwi")) {
      long s = now.size() > missionfile::shipcountat ? now[missionfile::shipcountat] : -1,
           o = now.size() > missionfile::objcountat ? now[missionfile::objcountat] : -1;
      if (s < 0 || s > 20 || o < 0 || o > 100 ||
          static_cast<long>(now.size()) != fixture::objat(s, o))
        fail(name + " is " + std::to_string(now.size()) + " bytes for " + std::to_string(s) +
             " ship groups and " + std::to_string(o) + " object groups");
    } else if (now.size() != b.size()) {
      fail(name + " went from " + std::to_string(b.size()) + " to " + std::to_string(now.size()) +
           " bytes");
    } else {
      // Edits change the text block, the saves the window and the craft
      // bytes; the rest of the briefing file is never written.
      std::vector<fuzz::cell> regions = fuzz::saveregions(b);
      for (size_t at = 0; at < b.size(); ++at)
        if (regions[at].k == fuzz::kind::untouched && now[at] != b[at])
          fail(name + " byte " + std::to_string(at) + ", which no save writes, went from " +
               std::to_string(b[at]) + " to " + std::to_string(now[at]));
    }
  }
  return 0;
}
