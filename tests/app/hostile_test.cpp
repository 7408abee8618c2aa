// Hostile missions through every screen: escape sequences and control bytes
// in every text reach the screen as the bytes they are, each to be shown as
// its glyph; a mission at full capacity goes through every screen and saves
// whole. (tests/hostile.sh shows the same in a real terminal.)

#include "hostilemissions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/program.h"
#include "console/console.h"
#include "console/leave.h"
#include "console/scripted.h"
#include "missionfixtures.h"
#include "model/briefing.h"
#include "model/mission.h"
#include "runs.h"
#include "screens/loaddialog.h"
#include "session.h"

using namespace zandrel;
using namespace zandrel::fixture;

namespace {

struct HostileTest : ::testing::Test {
  scriptedsession session;
  missiondata& current = session.mission;
  scratchdir dir;
  checkingkeys keys;
  HostileTest() {
    resetbriefing(current);
    useterminal(&keys);
  }
  ~HostileTest() override {
    useterminal(&session.keys);
    resetbriefing(current);
  }

  leaving run(const char* base) { return runprogram(session, {"zandrel", base}); }
};

}  // namespace

TEST_F(HostileTest, TextsReachTheScreenAsTheirOwnBytes) {
  const bytes m = hostilemission(7), b = hostilebriefing();
  writefile("hostile.xwi", m);
  writefile("hostile.brf", b);
  keys.type(" ");
  ASSERT_TRUE(run("hostile").keysout);
  // The list shows the first 9 bytes of each designation, whatever they are.
  for (int i = 0; i < 12; ++i)
    for (int k = 0; k < 9; ++k)
      EXPECT_EQ(thescreen().at(9 + k, 4 + i).ch, m[shipat(i) + k])
          << "group " << i + 1 << ", byte " << k;
  // The title, between its parentheses.
  int len = b[1200];
  int from = 38 - len / 2;
  for (int k = 0; k < len - 1; ++k)
    EXPECT_EQ(thescreen().at(from + 1 + k, 2).ch, b[1200 + 3 + k]) << k;
  EXPECT_EQ(rowtext(21).substr(9, 10), "Edit Ships");
  EXPECT_EQ(keys.controls, 0);
}

TEST_F(HostileTest, EveryScreenShowsGlyphsOnly) {
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    writefile("hostile.xwi", hostilemission(seed));
    writefile("hostile.brf", hostilebriefing());
    for (const auto& name : hostilenames()) writefile(name, hostilemission(seed));
    walk(keys, 12, 17, 4);
    keys.type("lf").line("nosuchname").line("exit");  // the listing of hostile names, and out
    leaving l = run("hostile");
    EXPECT_FALSE(l.keysout) << "the walk lost its way";
    EXPECT_EQ(l.status, 0);
    EXPECT_GT(keys.frames, 50);
    EXPECT_EQ(keys.controls, 0);
    EXPECT_EQ(readfile("hostile.xwi"), hostilemission(seed));  // nothing was saved
  }
}

TEST_F(HostileTest, FullCapacityGoesThroughEveryScreenAndSaves) {
  const bytes m = capacitymission(5), b = capacitybriefing();
  writefile("capacity.xwi", m);
  writefile("capacity.brf", b);
  walk(keys, shipslots, objectslots, maxtexts);
  keys.type("s").press(key::esc).type("n");
  leaving l = run("capacity");
  EXPECT_FALSE(l.keysout) << "the walk lost its way";
  EXPECT_EQ(l.status, 0);
  EXPECT_EQ(keys.controls, 0);
  EXPECT_EQ(readfile("capacity.xwi").size(), m.size());
  EXPECT_EQ(readfile("capacity.brf").size(), b.size());

  std::strcpy(session.startfile, "capacity");
  loadfile(session);
  EXPECT_EQ(current.ships[0], shipslots);
  EXPECT_EQ(current.objects[0], objectslots);
  EXPECT_EQ(current.blen, briefsize);
  EXPECT_FALSE(current.briefcut);
  EXPECT_EQ(current.inst, maxtexts);
  EXPECT_EQ(current.page, maxtexts);
}
