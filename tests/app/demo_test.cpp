// The demo mission shipped in demo/: the files are the generator's output,
// the copy script puts them anywhere, and they load and save as a real
// mission. ZANDREL_WRITE_DEMO=1 writes the files afresh from the generator.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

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
using namespace zandrel::fixture;

namespace {

const std::string demodir = std::string(ZANDREL_SOURCE_DIR) + "/demo";

// The name goes into the command unquoted: it must hold no blanks or shell characters, and an
// empty one passes the script no argument at all. Compare the result only with 0, since
// std::system returns a wait status, not the plain exit code.
int copydemo(const std::string& to) {
  std::string command = "sh '" + demodir + "/make-demo.sh' " + to + " 2>/dev/null";
  return std::system(command.c_str());
}

struct DemoTest : ::testing::Test {
  scriptedsession session;
  missiondata& current = session.mission;
  scratchdir dir;
  DemoTest() { resetbriefing(current); }
  ~DemoTest() override { resetbriefing(current); }
};

// Takes the length from the caller because these texts lie inside a larger buffer; a zero byte
// would not end the string.
std::string bytesat(const unsigned char* p, int n) {
  return std::string(reinterpret_cast<const char*>(p), n);
}

}  // namespace

TEST_F(DemoTest, ShippedFilesAreTheGeneratorsOutput) {
  // The rewrite comes before the comparisons, so a run that refreshes the files also checks what
  // it has just written.
  if (const char* w = std::getenv("ZANDREL_WRITE_DEMO"); w && std::strcmp(w, "1") == 0) {
    writefile(demodir + "/demo.xwi", demomission());
    writefile(demodir + "/demo.brf", demobriefing());
  }
  EXPECT_EQ(readfile(demodir + "/demo.xwi"), demomission());
  EXPECT_EQ(readfile(demodir + "/demo.brf"), demobriefing());
}

TEST_F(DemoTest, CopyLoadsAsAFullMissionAndSavesUnchanged) {
  ASSERT_EQ(copydemo("copy"), 0);
  ASSERT_EQ(chdir("copy"), 0);
  std::strcpy(session.startfile, "demo");
  loadfile(session);
  ASSERT_STREQ(current.currentfile, "demo.xwi");
  ASSERT_TRUE(current.briefloaded);

  EXPECT_EQ(current.ships[0], 5);
  EXPECT_EQ(current.objects[0], 3);
  // A set drops repeats, so the five groups may share sides as long as 1, 2 and 3 each occur and
  // no other does.
  std::set<int> sides;
  for (int i = 0; i < current.ships[0]; ++i) sides.insert(current.buf[i][shipfield::side]);
  EXPECT_EQ(sides, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(current.obj[0][objfield::objtype], 19);  // a mine field
  EXPECT_EQ(current.obj[0][objfield::quantity], 3);

  // The title starts at byte 3 of the briefing, while flight[i] and story[i] hold offsets into the
  // same buffer.
  EXPECT_EQ(bytesat(current.brief + 3, titlelength(current)),
            "Escort the Convoy to the Rendezvous");
  ASSERT_EQ(current.inst, 4);
  EXPECT_EQ(bytesat(current.brief + current.flight[0], flightlength(current, 0)),
            "Kestrel flight: escort the freighters Lantern to the nav buoy.");
  EXPECT_EQ(bytesat(current.brief + current.flight[3], flightlength(current, 3)),
            "The shuttle Drifter is neutral: leave it alone.");
  ASSERT_EQ(current.page, 2);
  EXPECT_GT(storylength(current, 0), 110);
  EXPECT_LT(storylength(current, 0), 256);
  // One byte counts to 255, so a length such as 259 is 1 * 256 + 3 and needs the high byte, which
  // stays 0 for the first page.
  EXPECT_GT(storylength(current, 1), 258);  // a page of high byte 1
  EXPECT_EQ(bytesat(current.brief + current.story[1], 6), "Scouts");

  // With 0 the save asks no question, so no key has to be scripted for it.
  savefile(current, 0);
  EXPECT_EQ(readfile("demo.xwi"), demomission());
  EXPECT_EQ(readfile("demo.brf"), demobriefing());
  ASSERT_EQ(chdir(".."), 0);
}

TEST_F(DemoTest, CopyScriptMakesAFreshWritableCopyEachTime) {
  ASSERT_EQ(copydemo("a/b"), 0);
  // Wrong contents and then a read-only mode: the second copy has to replace the file, not merely
  // find it there.
  writefile("a/b/demo.xwi", {1, 2, 3});
  ASSERT_EQ(chmod("a/b/demo.xwi", 0444), 0);
  ASSERT_EQ(copydemo("a/b"), 0);
  EXPECT_EQ(readfile("a/b/demo.xwi"), demomission());
  EXPECT_EQ(readfile("a/b/demo.brf"), demobriefing());
  struct stat st;
  ASSERT_EQ(stat("a/b/demo.xwi", &st), 0);
  // The mask drops the file type bits that st_mode also carries, leaving the permissions to
  // compare.
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  EXPECT_NE(copydemo(""), 0);
}
