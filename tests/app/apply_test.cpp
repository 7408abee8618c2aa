// --apply and --set through the save path: a write that fails leaves the
// files as they were, and what was written is told.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/batch.h"
#include "demomission.h"
#include "files/files.h"
#include "files/filesstate.h"
#include "missionfixtures.h"

using namespace zandrel;
using namespace zandrel::fixture;

namespace {

// The error output of one call, and its status.
struct outcome {
  int status = 0;
  std::string err;
};

outcome setlevel(const char* line) {
  std::FILE* err = std::tmpfile();
  outcome o;
  o.status = applymission("", {line}, "demo", stdin, err);
  std::rewind(err);
  char text[512] = {};
  std::fread(text, 1, sizeof text - 1, err);
  std::fclose(err);
  o.err = text;
  return o;
}

int writes = 0, failat = 0;
// Fails the failat-th rename that puts a new file in place, counting from 1.
int failnth(const char* step) {
  return std::strcmp(step, "rename") == 0 && ++writes == failat ? EIO : 0;
}

// The demo's files in a scratch directory, and a line set with the nth
// rename failing.
struct demofiles {
  scratchdir dir;
  demofiles() {
    writefile("demo.xwi", demomission());
    writefile("demo.brf", demobriefing());
  }
  outcome setfailing(int nth, const char* line) {
    writes = 0;
    failat = nth;
    thefiles().rewritefault = failnth;
    outcome o = setlevel(line);
    thefiles().rewritefault = nullptr;
    return o;
  }
};

}  // namespace

TEST(ApplyMission, AFailedWriteLeavesBothFiles) {
  demofiles files;
  outcome o = files.setfailing(1, "ship group 2 level: Ace");
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("demo.xwi: Unable to write to file: Input/output error"), std::string::npos)
      << o.err;
  EXPECT_EQ(readfile("demo.xwi"), demomission());
  EXPECT_EQ(readfile("demo.brf"), demobriefing());
  EXPECT_EQ(dirnames(), (std::vector<std::string>{"demo.brf", "demo.xwi"}));
}

// The mission file goes first, as in the editor: a briefing that then fails
// is told, and stays as it was.
TEST(ApplyMission, ABriefingThatFailsAfterTheMissionIsTold) {
  demofiles files;
  outcome o = files.setfailing(2, "briefing title: \"Another\"");
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.err.find("demo.brf: Unable to write mission briefing"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("demo.xwi was written, its briefing not"), std::string::npos) << o.err;
  EXPECT_EQ(readfile("demo.brf"), demobriefing());
  EXPECT_EQ(setlevel("briefing title: \"Another\"").status, 0);
  EXPECT_NE(readfile("demo.brf"), demobriefing());
}
