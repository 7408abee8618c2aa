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
  int unlinkat = 0;    // the frame at which the briefing file goes away
  std::string expect;  // a text some frame must show: the screen was reached
  bool seen = false;
  explicit twentyfour(scriptedkeyboard& k) : keys(k) {}
  void show(const screen& s) override {
    if (++frames == unlinkat) {
      EXPECT_EQ(unlink("demo.brf"), 0);
    }
    for (const auto& row : s.cells) {
      std::string text;
      for (const cell& c : row) text += static_cast<char>(c.ch);
      if (!expect.empty() && text.find(expect) != std::string::npos) seen = true;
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
  missiondata& current = session.mission;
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
      zandrel::zandrel(session, 2, args);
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

namespace {

// A walk through one screen: the keys typed from the title screen on (as
// typewalk() reads them), and a text the screen shows.
struct walk {
  const char* name;
  std::string keys;
  const char* shows;
};

// The ship group editor's item N of group 1 chosen, then the answers.
walk shipitem(const char* name, int item, const char* answers, const char* shows) {
  return {name, " \r1\r" + downs(item - 1) + "\r" + answers, shows};
}

walk objectitem(const char* name, int item, const char* answers, const char* shows) {
  return {name, " ~d\r1\r" + downs(item - 1) + "\r" + answers, shows};
}

const std::string general = " ~d~d\r";
// Back at the main menu with the mission changed: group 1 renamed.
const std::string changed = " \r1\r\rRenamed\r~e";

const walk walks[] = {
    {"ShipEditor", " \r1\r~r~r~l", "Select item to change"},
    shipitem("Designation", 1, "Leader\r", "Designation:"),
    shipitem("Cargo", 2, "Spares\r", "Cargo:"),
    shipitem("Special", 3, "Plans\r1\r", "Applies to ship #"),
    shipitem("Ships", 4, "3\r1\r2\r", "Formation:"),
    shipitem("Side", 5, "2\r", "Side 1.Default"),
    shipitem("ShipType", 6, "3\r2\r", "Cripple:"),
    shipitem("Waves", 7, "2\r", "Waves:"),
    shipitem("Level", 8, "3\r", "Level:"),
    shipitem("Location", 9, "1\r2\r3\r", "Location"),
    shipitem("Destination", 10, "1\r2\r3\ry4\r5\r6\r", "Destination 2"),
    shipitem("Arrival", 11, "1\r30\r", "Sec:"),
    shipitem("ArriveAfter", 12, "2\r3\r", "Condition:"),
    shipitem("Mothership", 13, "2\r", "Mothership"),
    shipitem("Colour", 14, "2\r5\r", "Initial Speed"),
    {"DockingDuration", " \r1\r~r" + downs(13) + "\r2\r5\r", "Docking Duration"},
    shipitem("Orders", 15, "5\r1\r2\r", "Second Target"),
    shipitem("Requirement", 16, "3\r", "Requirement:"),
    {"ShipEditorHelp", " \r1\r~h", "Keys:"},
    {"ObjectEditor", " ~d\r1\r~r~l", "Select item to change"},
    objectitem("ObjectType", 1, "3\r", "Object Type:"),
    objectitem("Owner", 2, "2\r", "Side:"),
    objectitem("ObjectLocation", 3, "1\r2\r3\r", "Location"),
    objectitem("Quantity", 4, "4\r", "#"),
    objectitem("ObjectLayout", 5, "2\r", "Configuration:"),
    {"ObjectEditorHelp", " ~d\r1\r~h", "Keys:"},
    {"Title", general + "\rNew title\r", "Title:"},
    {"Length", general + "~d\r45\r", "Mission Length"},
    {"Pods", general + "~d~d\r2\r", "Escape Pods"},
    {"FlightInstructions", general + downs(3) + "\rFly to the nav buoy\r\r\r\r",
     "Flight Instructions"},
    {"BackgroundPage", general + downs(4) + "\r1\ryThe convoy leaves at dawn.$Hold.\ry",
     "Keep changes?"},
    {"CompletionMessage", general + downs(5) + "\rWell done.\rThey got through.\r\r",
     "Mission Complete"},
    {"GeneralEditorHelp", general + "~h", "Keys:"},
    {"Map", " m~r~r~d~l~u++--0\t\tnpyxz\r~em~h", ""},
    {"CopyShip", " ~r\r1\r2\r", ""},
    {"AddShip", " ~r~r\r", ""},
    {"DeleteShip", " ~r~r~r\r2\r", ""},
    {"CopyObject", " ~d~r\r1\r2\r", ""},
    {"AddObject", " ~d~r~r\r", ""},
    {"DeleteObject", " ~d~r~r~r\r2\r", ""},
    {"Clipboard", " c1\rv2\r", ""},
    {"LoadByName", " lfdemo\r", "Directory listing"},
    {"LoadInvalidName", " lfnosuch\rdemo\r", "Invaild, enter new name"},
    {"LoadFailed", " lfnosuch\rnosuch\r ", "Unable to read from file"},
    {"LoadExit", " lfnosuch\rexit\r", "Invaild, enter new name"},
    {"LoadByTour", " lt1\r1\r ", "Mission:"},
    {"LoadAfterAChange", changed + "lnfdemo\r", "Save changes?"},
    {"LoadHelp", " l~h", "Keys: loading"},
    {"Save", " s", "File written."},
    {"SaveQuestion", changed + "~ey", "Save changes?"},
    {"SaveQuestionNo", changed + "~en", "Save changes?"},
    {"MainMenuHelp", " ~h", "Keys: main menu"},
};

void PrintTo(const walk& w, std::ostream* out) { *out << w.name; }

struct View24WalkTest : View24Test, ::testing::WithParamInterface<walk> {};

}  // namespace

// Every screen at 80 x 24: at every frame, the cursor and the text written
// last are in the 24 rows shown.
TEST_P(View24WalkTest, KeepsTheCursorAndTheLastWriteInView) {
  typewalk(session.keys, GetParam().keys);
  term.expect = GetParam().shows;
  run();
  EXPECT_EQ(session.keys.left(), 0u);
  if (!term.expect.empty()) {
    EXPECT_TRUE(term.seen) << "never shown: " << term.expect;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, View24WalkTest, ::testing::ValuesIn(walks),
                         [](const auto& info) { return std::string(info.param.name); });
