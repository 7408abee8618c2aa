// The program in a window of 80 x 24, one row short: whatever a screen
// wrote last before it waits for a key is in view, and the cursor with it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "app/program.h"
#include "console/console.h"
#include "console/leave.h"
#include "missionfixtures.h"
#include "model/briefing.h"
#include "model/mission.h"
#include "session.h"

using namespace zandrel;
using namespace zandrel::fixture;

namespace {

// Keys from the script; at every frame, the 24 rows the back-end would show.
struct twentyfour : terminal {
  scriptedkeyboard& keys;
  int frames = 0;
  int unlinkat = 0;  // the frame at which the briefing file goes away
  explicit twentyfour(scriptedkeyboard& k) : keys(k) {}
  void show(const screen& s) override {
    if (++frames == unlinkat) {
      EXPECT_EQ(unlink("demo.brf"), 0);
    }
    int top = s.viewtop(24);
    SCOPED_TRACE("frame " + std::to_string(frames));
    EXPECT_GT(s.y, top) << "the cursor above the view";
    EXPECT_LE(s.y, top + 24) << "the cursor below the view";
    if (s.written) {
      EXPECT_GT(s.written, top) << "the text written last above the view";
      EXPECT_LE(s.written, top + 24) << "the text written last below the view";
    }
  }
  int key() override { return keys.key(); }
};

struct View24Test : ::testing::Test {
  scriptedsession session;
  scratchdir dir;
  twentyfour term{session.keys};
  View24Test() {
    resetbriefing(current);
    std::string command = "sh '" ZANDREL_SOURCE_DIR "/demo/make-demo.sh' . 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    useterminal(&term);
  }
  ~View24Test() override {
    useterminal(&session.keys);
    resetbriefing(current);
  }
  void run() {
    std::string name = "zandrel", mission = "demo";
    char* args[] = {name.data(), mission.data(), nullptr};
    try {
      zandrel::zandrel(2, args);
    } catch (const leaving&) {}
  }
};

}  // namespace

TEST_F(View24Test, ASaveWithoutItsBriefingShowsTheMessageOnRow25) {
  term.unlinkat = 2;  // the main menu, the mission loaded with its briefing
  session.keys.type(" s");
  run();
  EXPECT_EQ(rowtrimmed(25), "   Unable to locate mission briefing.");
  EXPECT_EQ(thescreen().viewtop(24), 1);
}
