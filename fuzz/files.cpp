// Fuzz target: the input as a mission file and its briefing file (see
// splitinput), loaded through the start name and saved at once: as new files
// put in place of the old ones, or, for files with a second name, written
// into the old ones in place. After the
// save it checks what a save must keep to and aborts when it does not:
//  - the mission loads exactly when its counts fit and every part the load
//    reads is there; a mission not loaded is not saved, and no file changes;
//  - the mission file is rewritten as 206 + 148 S + 70 O bytes: the file's
//    own bytes, the parts it lacked as zeros, header byte 0 of 0 as 2;
//  - the briefing file keeps its length and every byte outside the places a
//    save writes; the text block and the window change only as loading
//    adjusts them; position records and craft entries follow the ship groups;
//  - no file is made or left behind, and a second save changes nothing,
//    nor does a fresh load and save of the files saved.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "console/leave.h"
#include "console/scripted.h"
#include "missionfixtures.h"
#include "missions.h"
#include "model/briefing.h"
#include "model/mission.h"
#include "regions.h"
#include "scratch.h"
#include "screens/loaddialog.h"
#include "screens/savedialog.h"
#include "session.h"

using namespace zandrel;
using fixture::bytes;

namespace {

const char* const base = "m";
const char* const missionname = "m.xwi";
const char* const briefingname = "m.brf";

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "fuzzfiles: %s\n", what.c_str());
  std::abort();
}

std::vector<std::string> names() { return fixture::dirnames("."); }

// Where two versions of a file first differ, for the report.
std::string difference(const bytes& was, const bytes& now) {
  if (was.size() != now.size())
    return std::to_string(was.size()) + " bytes became " + std::to_string(now.size());
  for (size_t at = 0; at < was.size(); ++at)
    if (was[at] != now[at])
      return "byte " + std::to_string(at) + " went from " + std::to_string(was[at]) + " to " +
             std::to_string(now[at]);
  return "no difference";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::absolutepaths(argc, argv);
  fuzz::enterscratch("files");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::missionfiles in = fuzz::splitinput(data, size);
  fuzz::clearscratch();
  fixture::writefile(missionname, in.mission);
  if (in.hasbriefing) fixture::writefile(briefingname, in.briefing);
  if (in.linked) {
    link(missionname, ".m.xwi.link");
    link(briefingname, ".m.brf.link");
  }
  std::vector<std::string> before = names();

  scriptedsession session;
  missiondata& current = session.mission;
  // One key for the message a load may wait on (too many groups, no briefing);
  // the second one should never be read.
  session.keys.type("xx");
  std::strcpy(session.startfile, base);
  try {
    loadfile(session);
  } catch (const leaving&) {
    fail("the load ended the program");
  }
  if (session.keys.left() < 1) fail("the load read more than one key");

  fuzz::expectation e = fuzz::expect(in.mission);
  bool loaded = current.currentfile[0] != 0;
  if (loaded != e.loads)
    fail(std::string("the mission ") + (loaded ? "loaded" : "did not load") + " (S " +
         std::to_string(e.s) + ", O " + std::to_string(e.o) + ", " +
         std::to_string(in.mission.size()) + " bytes)");
  if (loaded && (current.ships[0] != e.s || current.objects[0] != e.o))
    fail("the counts loaded are not the file's");
  if (in.hasbriefing && loaded && current.briefloaded &&
      current.binfo != fuzz::shapeof(in.briefing).t)
    fail("the text block was taken at " + std::to_string(current.binfo) + ", not at " +
         std::to_string(fuzz::shapeof(in.briefing).t));
  if (in.hasbriefing && loaded && !current.briefloaded)
    fail("the briefing file was there but not read");

  // The craft bytes follow the ship group slots: the file's records below
  // the count, and above it the slots as they were before the load (zero).
  static unsigned char records[shipslots][shipfield::size];
  std::memset(records, 0, sizeof records);
  for (int i = 0; loaded && i < e.s; ++i)
    std::memcpy(records[i], e.saved.data() + fixture::shipat(i), shipfield::size);
  std::vector<fuzz::cell> regions =
      in.hasbriefing ? fuzz::saveregions(in.briefing, records, e.s) : std::vector<fuzz::cell>{};

  try {
    savefile(current, 0);
  } catch (const leaving&) {
    fail("the save ended the program");
  }

  if (names() != before) fail("the save made or left files");
  bytes mission = fixture::readfile(missionname);
  bytes briefing = in.hasbriefing ? fixture::readfile(briefingname) : bytes{};
  // A file with a second name is written in place: both names show it.
  if (in.linked &&
      (fixture::readfile(".m.xwi.link") != mission || fixture::readfile(".m.brf.link") != briefing))
    fail("a file with two names was not written in place");
  if (!loaded) {
    if (mission != in.mission) fail("a mission not loaded was saved");
    if (in.hasbriefing && briefing != in.briefing)
      fail("a mission not loaded changed its briefing");
    return 0;
  }
  if (mission.size() != e.saved.size())
    fail("the mission file is " + std::to_string(mission.size()) + " bytes, not 206 + 148 x " +
         std::to_string(e.s) + " + 70 x " + std::to_string(e.o));
  for (size_t at = 0; at < mission.size(); ++at)
    if (mission[at] != e.saved[at])
      fail("mission file byte " + std::to_string(at) + " is " + std::to_string(mission[at]) +
           ", not " + std::to_string(e.saved[at]));
  if (in.hasbriefing) {
    std::string wrong = fuzz::checksave(in.briefing, briefing, regions);
    if (!wrong.empty()) fail(wrong);
  }

  // Saved again without edits, both files stay as they are.
  try {
    savefile(current, 0);
  } catch (const leaving&) {
    fail("the second save ended the program");
  }
  if (fixture::readfile(missionname) != mission) fail("a second save changed the mission file");
  if (in.hasbriefing && fixture::readfile(briefingname) != briefing)
    fail("a second save changed the briefing file");
  if (names() != before) fail("the second save made or left files");

  // Loaded afresh, as the next run of the program would, and saved: the
  // files the program wrote come back the same. Only for a briefing whose
  // parts lie apart as the format has them (a title record found, the craft
  // entries before the window): where the save's own parts overlap, what one
  // writes changes what the next load reads of another.
  fuzz::briefshape shape = fuzz::shapeof(in.briefing);
  if (in.hasbriefing && !(shape.marker && shape.t >= 205 && 6 + 76 * shape.n <= shape.t - 205))
    return 0;
  {
    scriptedsession again;
    missiondata& current = again.mission;
    again.keys.type("xx");
    std::strcpy(again.startfile, base);
    try {
      loadfile(again);
      savefile(current, 0);
    } catch (const leaving&) {
      fail("loading and saving again ended the program");
    }
    if (current.currentfile[0] == 0) fail("the mission saved did not load again");
  }
  bytes mission2 = fixture::readfile(missionname);
  if (mission2 != mission)
    fail("a load and a save changed the mission file saved before: " +
         difference(mission, mission2));
  bytes briefing2 = in.hasbriefing ? fixture::readfile(briefingname) : bytes{};
  if (briefing2 != briefing)
    fail("a load and a save changed the briefing file saved before (text block taken at " +
         std::to_string(current.binfo) + "): " + difference(briefing, briefing2));
  return 0;
}
