// Fuzz target: the input as a mission's two files and their emergency
// copies, read with --recover and saved. The input: one byte of choices (bit
// 0: a copy of the briefing is there; bits 1 and 2: the copies' number), then
// the mission file, the briefing file and the mission file's copy, each led
// by a 2-byte little-endian length, and the briefing's copy as the rest. It
// checks:
//  - the load reads the copies and writes nothing: every file is as it was;
//  - the mission loads exactly when its copy would load as a mission file,
//    under the mission file's name, with the copy's records, and with the
//    briefing's text block where the copy of the briefing has it;
//  - the save puts the copy's mission into the mission file, keeps the
//    briefing file's length, leaves the copies as they are, and makes or
//    leaves no file.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "console/leave.h"
#include "files/emergency.h"
#include "missionfixtures.h"
#include "missions.h"
#include "model/saveimage.h"
#include "regions.h"
#include "scratch.h"
#include "screens/loaddialog.h"
#include "screens/savedialog.h"
#include "session.h"

using namespace zandrel;
using fixture::bytes;

namespace {

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "fuzzrecover: %s\n", what.c_str());
  std::abort();
}

struct recoverinput {
  bool withcopy = false;  // a copy of the briefing is there
  std::string number;     // ".save", ".save1", ...
  bytes mission, briefing, missioncopy, briefingcopy;
};

recoverinput split(const uint8_t* data, size_t size) {
  recoverinput in;
  size_t at = 0;
  uint8_t choices = size > 0 ? data[at++] : 0;
  in.withcopy = choices & 1;
  const char* const numbers[] = {".save", ".save1", ".save2", ".save10"};
  in.number = numbers[(choices >> 1) & 3];
  for (bytes* part : {&in.mission, &in.briefing, &in.missioncopy}) {
    size_t length = at + 1 < size ? data[at] | data[at + 1] << 8 : 0;
    at = std::min(at + 2, size);
    length = std::min(length, size - at);
    part->assign(data + at, data + at + length);
    at += length;
  }
  in.briefingcopy.assign(data + at, data + size);
  return in;
}

struct file {
  std::string name;
  const bytes* b;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::absolutepaths(argc, argv);
  fuzz::enterscratch("recover");
  setenv("XDG_STATE_HOME", "/dev/null/state", 1);  // copies only beside the files
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  recoverinput in = split(data, size);
  fuzz::clearscratch();
  std::vector<file> files = {
      {"r.xwi", &in.mission}, {"r.brf", &in.briefing}, {"r.xwi" + in.number, &in.missioncopy}};
  if (in.withcopy) files.push_back({"r.brf" + in.number, &in.briefingcopy});
  for (const auto& f : files) fixture::writefile(f.name, *f.b);
  std::vector<std::string> names = fixture::dirnames(".");
  auto unchanged = [&](size_t from) {
    for (size_t i = from; i < files.size(); ++i)
      if (fixture::readfile(files[i].name) != *files[i].b) return files[i].name;
    return std::string();
  };

  scriptedsession session;
  missiondata& current = session.mission;
  session.keys.type("xx");  // for a message the load may wait on
  std::strcpy(session.startfile, "r");
  recovernextload();
  try {
    loadfile(session);
  } catch (const leaving&) {
    fail("the load from the copies ended the program");
  }
  if (std::string n = unchanged(0); !n.empty()) fail("the load changed " + n);
  if (fixture::dirnames(".") != names) fail("the load made or removed a file");

  fuzz::expectation e = fuzz::expect(in.missioncopy);
  bool loaded = current.currentfile[0] != 0;
  if (loaded != e.loads)
    fail(std::string("the mission ") + (loaded ? "loaded" : "did not load") + " from its copy");
  if (!loaded) return 0;
  if (std::strcmp(current.currentfile, "r.xwi") != 0)
    fail(std::string("the mission took the name ") + current.currentfile);
  if (missionbytes(current) != e.saved) fail("the mission loaded is not its copy");
  if (in.withcopy && current.briefloaded && current.binfo != fuzz::shapeof(in.briefingcopy).t)
    fail("the text block was not taken from the briefing's copy");

  try {
    savefile(current, 0);
  } catch (const leaving&) {
    fail("the save ended the program");
  }
  if (fixture::readfile("r.xwi") != e.saved) fail("the save did not put the copy back");
  if (fixture::readfile("r.brf").size() != in.briefing.size())
    fail("the save changed the briefing file's length");
  if (std::string n = unchanged(2); !n.empty()) fail("the save changed the copy " + n);
  if (fixture::dirnames(".") != names) fail("the save made or left a file");
  return 0;
}
