// Inputs that showed faults, run again: each as the fuzzer gave it (keys of a
// whole program run, or a mission file and its briefing file), with the
// check that failed and what must hold instead.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/program.h"
#include "console/leave.h"
#include "console/scripted.h"
#include "demomission.h"
#include "missionfixtures.h"
#include "model/briefing.h"
#include "model/mission.h"
#include "screens/loaddialog.h"
#include "screens/savedialog.h"
#include "session.h"

using namespace zandrel;
using fixture::bytes;

namespace {

// Whole program runs on the demo mission in a scratch directory, each typing
// its keys to the end (leaving, or out of keys) and giving how many were left.
struct Regression : ::testing::Test {
  fixture::scratchdir dir;
  missiondata current;  // the mission the last run ended with

  size_t run(const std::string& keys) {
    scriptedsession session;
    session.keys.type(keys);
    std::string program = "zandrel", start = "demo";
    char* argv[] = {program.data(), start.data(), nullptr};
    try {
      zandrel::zandrel(session, 2, argv);
    } catch (const leaving&) {}
    current = session.mission;
    return session.keys.left();
  }
};

// Craft entry 1 of the demo briefing (5 entries from offset 66): its byte 40
// is one the program never writes. Set to 1 between zeros, it would be
// cleared by any load that took it for part of the text block.
constexpr long spare = 66 + 64 + 40;

bytes demobriefingwithspare() {
  bytes b = fixture::demobriefing();
  b[spare] = 1;
  return b;
}

}  // namespace

// Emptying the title and saving; then, as the next run of the program would,
// loading the mission and saving it. The empty title zeroed the marker's
// second byte (">" followed by a byte above 2), so the next load missed the
// title record and took the text block to start near the beginning of the
// file, and its save wrote that "text block" back with its isolated ones
// cleared: bytes no save may write were changed.
TEST_F(Regression, EmptiedTitleStillMarksTheTextBlock) {
  fixture::writefile("demo.xwi", fixture::demomission());
  fixture::writefile("demo.brf", demobriefingwithspare());
  // Title screen, Edit General, its item 1, an empty line, Esc, s.
  EXPECT_EQ(run(" ++\r\r\r\x1bs"), 0u);
  bytes saved = fixture::readfile("demo.brf");
  // Saved, nothing changed: Esc ends without a question.
  EXPECT_EQ(run(" s\x1b"), 0u);
  EXPECT_EQ(current.binfo, 600) << "the text block where the next load found it";
  bytes after = fixture::readfile("demo.brf");
  EXPECT_EQ(after, saved) << "a load and a save without edits change nothing";
  ASSERT_EQ(after.size(), demobriefingwithspare().size());
  EXPECT_EQ(after[spare], 1) << "a byte no save writes";
  // Against the file before the edit, only the title changed.
  bytes expected = demobriefingwithspare();
  expected[600 + 3] = ' ';
  for (int i = 1; i < expected[600] - 1; ++i) expected[600 + 3 + i] = 0;
  EXPECT_EQ(after, expected);
}

// A mission file and its briefing file under tests/regressions/, loaded by
// their base name and saved, then loaded afresh and saved as the next run of
// the program would. The briefing's window holds a chain whose one text,
// once blanked, ends in 0x20 before the chain's zero length, followed by a
// byte above 2: the next load took that for the start of a later chain and
// blanked the window's bytes past the chain, and every further load and save
// blanked more of them.
TEST_F(Regression, WindowChainIsBlankedOnceOnly) {
  const std::string from = std::string(ZANDREL_SOURCE_DIR) + "/tests/regressions/windowchain";
  const bytes brief0 = fixture::readfile(from + ".brf");
  fixture::writefile("m.xwi", fixture::readfile(from + ".xwi"));
  fixture::writefile("m.brf", brief0);
  auto loadandsave = [] {
    scriptedsession session;
    missiondata& current = session.mission;
    std::strcpy(session.startfile, "m");
    loadfile(session);
    savefile(current, 0);
    EXPECT_TRUE(current.briefloaded);
    EXPECT_EQ(current.binfo, 205);
  };
  loadandsave();
  const bytes saved = fixture::readfile("m.brf");
  // The chain (from window byte 170) is blanked up to its zero length at 179.
  for (long i = 174; i < 179; ++i) EXPECT_EQ(saved[i], 0x20) << i;
  for (long i = 179; i < 200; ++i) EXPECT_EQ(saved[i], brief0[i]) << "past the chain, " << i;
  loadandsave();
  EXPECT_EQ(fixture::readfile("m.brf"), saved);
}
