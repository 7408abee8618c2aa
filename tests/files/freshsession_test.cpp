// A new session starts from the files layer and the console as the program
// starts with them: nothing an earlier session left behind acts in it.

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/mousemodes.h"
#include "files/emergency.h"
#include "files/filesstate.h"
#include "missionfixtures.h"
#include "model/mission.h"
#include "screens/loaddialog.h"
#include "screens/savedialog.h"
#include "session.h"

using namespace zandrel;
using namespace zandrel::fixture;

namespace {

// The mission m, its briefing, and a copy of the mission beside them that
// differs in its first byte.
void writemission() {
  writefile("m.xwi", missionbytes(2, 1, 1));
  writefile("m.brf", briefingbytes(2, 400, titlerecord("Fresh"), 800));
  writefile("m.xwi.save", missionbytes(2, 1, 2));
}

void loadm(scriptedsession& s) {
  std::strcpy(s.startfile, "m");
  s.keys.type("x");  // for a message the load may wait on
  loadfile(s);
}

int heldfd = -1;  // the briefing the first session held

}  // namespace

TEST(FreshSessionTest, NothingAnEarlierSessionLeftActs) {
  struct leftcase {
    const char* name;
    void (*leave)(scriptedsession&);  // in the first session
    void (*check)(scriptedsession&);  // in the next
  };
  const leftcase cases[] = {
      {"a recovery asked for and never taken: the file is read, not its copy",
       [](scriptedsession&) { recovernextload(); },
       [](scriptedsession& s) {
         loadm(s);
         EXPECT_EQ(s.mission.header[0], 1);
       }},
      {"a hook that fails every step of a rewrite: the save is written",
       [](scriptedsession& s) {
         loadm(s);
         thefiles().rewritefault = [](const char*) { return EIO; };
       },
       [](scriptedsession& s) {
         loadm(s);
         s.mission.header[2] = 77;
         savefile(s.mission, 0);
         EXPECT_EQ(readfile("m.xwi")[2], 77);
       }},
      {"a briefing file held open: it is closed",
       [](scriptedsession& s) {
         loadm(s);
         heldfd = thefiles().briefingheld;
         ASSERT_GE(heldfd, 0);
       },
       [](scriptedsession&) {
         EXPECT_EQ(fcntl(heldfd, F_GETFD), -1);
         EXPECT_EQ(thefiles().briefingheld, -1);
       }},
      {"the mouse refused (--no-mouse): the mouse may be taken",
       [](scriptedsession&) { nomouse(); }, [](scriptedsession&) { EXPECT_TRUE(mouseallowed()); }},
  };
  const char* mouse = std::getenv("ZANDREL_MOUSE");
  std::string wasmouse = mouse ? mouse : "";
  unsetenv("ZANDREL_MOUSE");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scratchdir dir;
    writemission();
    {
      scriptedsession first;
      c.leave(first);
    }
    scriptedsession next;
    c.check(next);
  }
  if (mouse) setenv("ZANDREL_MOUSE", wasmouse.c_str(), 1);
}
