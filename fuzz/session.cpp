// Fuzz target: the input as the keys (and mouse events: see script()) of a
// whole program run, from the title screen to the end, started on the demo
// mission in a directory that also holds a mission at full capacity ("full"),
// a copy of the demo under a tour mission's name ("defect", tour 1 mission 1)
// and a mission without its briefing ("lone"), so that every editor, every
// load path and saving are within reach of the keys. The run ends when the
// keys do (at most keycap of them), so no input can keep it going. Afterwards
// each mission is loaded and saved once more, as the next run would, and
// every mission file must still be as long as its counts say, every briefing
// file as long as it was with every byte outside the places a save writes as
// it was, and no file may have been made or left behind.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/program.h"
#include "console/leave.h"
#include "console/scripted.h"
#include "demomission.h"
#include "missionfixtures.h"
#include "missions.h"
#include "model/mission.h"
#include "regions.h"
#include "scratch.h"
#include "screens/loaddialog.h"
#include "screens/savedialog.h"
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

// The bytes as keys, but for a byte 0xFF and the three after it: a mouse
// event, its kind, button and clicks from the first, its cell (a little beyond
// the largest window) from the other two.
void script(scriptedkeyboard& keys, const uint8_t* data, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    if (data[i] != 0xFF || i + 3 >= size) {
      keys.press(data[i]);
      continue;
    }
    int how = data[i + 1];
    keys.mouse({static_cast<mouseevent::kind>(how % 4), how / 4 % 4, data[i + 2] % 330,
                data[i + 3] % 130, how / 16 % 2 + 1});
    i += 3;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::absolutepaths(argc, argv);
  fuzz::enterscratch("session");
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
    script(session.keys, data, size < keycap ? size : keycap);
    std::string program = "zandrel", start = "demo";
    char* argv[] = {program.data(), start.data(), nullptr};
    try {
      zandrel::zandrel(2, argv);
    } catch (const leaving&) {
      // Leaving (Exit, exit at the name prompt, e at a missing briefing) or
      // out of keys: both are ways a run ends.
    }
  }

  // Every mission once more, as the next run of the program would find it:
  // what the session wrote must load, and save without harm.
  for (const char* base : {"demo", "full", "defect", "lone"}) {
    scriptedsession again;
    again.keys.type("xx");  // for a message the load may wait on
    std::strcpy(startfile, base);
    try {
      loadfile();
      savefile(0);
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
