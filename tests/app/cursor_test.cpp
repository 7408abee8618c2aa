// The cursor as the user sees it: hidden where single keys are read and
// nothing echoes, and wherever a key echoes standing where the next
// character goes, for every prompt and entry of the program.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "console/console.h"
#include "missionfixtures.h"
#include "model/briefing.h"
#include "model/mission.h"
#include "runs.h"
#include "session.h"

using namespace zandrel;
using namespace zandrel::fixture;

namespace {

// The keys from the title screen on (as typewalk() reads them) up to a read,
// and the cursor there: shown at (col, row), or hidden (col 0).
struct waitingread {
  const char* name;
  std::string keys;
  int col = 0, row = 0;
};

const std::string general = " ~d~d\r";
const std::string page = general + downs(4) + "\r1\r";

const waitingread reads[] = {
    {"TitleScreen", ""},
    {"MainMenu", " "},
    {"ItemChoice", " \r1\r"},
    {"WhichShipGroup", " \r", 22, 24},
    {"Designation", " \r1\r\r", 16, 22},
    {"Cargo", " \r1\r~d\rCrates", 16, 22},
    {"ArrivalMinutes", " \r1\r" + downs(10) + "\r", 25, 22},
    {"Warp", " \r1\r" + downs(12) + "\r", 28, 22},
    {"Title", general + "\r", 9, 22},
    {"MissionLength", general + "~d\r", 18, 22},
    {"FlightInstruction", general + downs(3) + "\r", 3, 17},
    {"FlightInstructionTyped", general + downs(3) + "\rFly", 6, 17},
    {"FlightInstructionBackspace", general + downs(3) + "\rFly\b", 5, 17},
    {"WhichPage", general + downs(4) + "\r", 27, 22},
    {"DoYouWishToEdit", page},
    {"DoYouWishToEditSecondKey", page + "x", 23, 14},
    {"PageText", page + "y", 1, 17},
    {"PageTextTyped", page + "yThe convoy", 11, 17},
    {"KeepChanges", page + "yThe convoy\r", 16, 14},
    {"KeepChangesSecondKey", page + "yThe convoy\rx"},
    {"CompletionLine", general + downs(5) + "\r", 3, 19},
    {"CompletionLineTwo", general + downs(5) + "\rWell done.\r", 3, 20},
    {"LoadQuestion", " l"},
    {"FileName", " lf", 47, 22},
    {"SecondFileName", " lfnosuch\r", 47, 22},
    {"Tour", " lt", 16, 8},
    {"Mission", " lt1\r", 29, 8},
    {"SaveQuestion", " \r1\r\rRenamed\r~e~e"},
    {"MissingBriefing", " lfnobrief\r"},
};

void PrintTo(const waitingread& r, std::ostream* out) { *out << r.name; }

struct CursorTest : ::testing::TestWithParam<waitingread> {
  scriptedsession session;
  missiondata& current = session.mission;
  scratchdir dir;
  CursorTest() {
    resetbriefing(current);
    std::string command = "sh '" ZANDREL_SOURCE_DIR "/demo/make-demo.sh' . 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(std::system("cp demo.xwi nobrief.xwi"), 0);
  }
  ~CursorTest() override { resetbriefing(current); }
  // The program from the title screen on, until the keys run out.
  void run(const std::string& keys) {
    typewalk(session.keys, keys);
    leaving l = runprogram(session, {"zandrel", "demo"});
    EXPECT_TRUE(l.keysout) << "the program ended before the keys";
  }
};

}  // namespace

TEST_P(CursorTest, StandsWhereTheNextCharacterGoesOrIsHidden) {
  const waitingread& r = GetParam();
  run(r.keys);
  const screen& s = thescreen();
  if (r.col == 0) {
    EXPECT_FALSE(s.cursor) << "shown at (" << s.x << ", " << s.y << ") where nothing echoes";
    return;
  }
  EXPECT_TRUE(s.cursor) << "hidden where the key echoes";
  EXPECT_EQ(s.x, r.col);
  EXPECT_EQ(s.y, r.row);
  // The next character typed goes into that very cell.
  run(r.keys + "Q");
  EXPECT_EQ(thescreen().at(r.col, r.row).ch, 'Q');
}

INSTANTIATE_TEST_SUITE_P(EveryPrompt, CursorTest, ::testing::ValuesIn(reads),
                         [](const auto& info) { return std::string(info.param.name); });
