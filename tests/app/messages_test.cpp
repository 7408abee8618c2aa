// The bottom rows after one message and then another over them: the second
// stands alone, with no word of the first behind it; a refused overwrite
// says so until a key; Esc at "Save changes?" goes back to the main menu;
// nothing changed, the end asks nothing.

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "demomission.h"
#include "faultinjection.h"
#include "missionfixtures.h"
#include "model/briefing.h"
#include "model/mission.h"
#include "runs.h"
#include "session.h"

using namespace zandrel;
using namespace zandrel::fixture;

namespace {

// Keys from the script; before the key read at a given count, something
// another program does to the files.
struct hooked : terminal {
  scriptedkeyboard& keys;
  std::vector<std::pair<size_t, std::function<void()>>> hooks;
  size_t reads = 0;
  explicit hooked(scriptedkeyboard& k) : keys(k) {}
  void show(const screen& s) override { keys.show(s); }
  int key() override {
    for (auto& [at, what] : hooks)
      if (at == reads) what();
    ++reads;
    return keys.key();
  }
};

// Another program writes the mission file anew, at another size.
bytes theirs() {
  bytes b = demomission();
  append(b, bytes(70, 0));
  return b;
}
void rewritemission(const missiondata&) { writefile("demo.xwi", theirs()); }
void hidebriefing(const missiondata&) { ASSERT_EQ(rename("demo.brf", "demo.brf.away"), 0); }
// Back as it was loaded; the renames changed only its change time, which a
// save would otherwise ask about.
void bringbriefing(const missiondata& m) {
  ASSERT_EQ(rename("demo.brf.away", "demo.brf"), 0);
  seenasnow(m);
}

// Keys (as typewalk() reads them) in steps, each step's hook run before its
// first key is read; then what rows 24 and 25 hold while the program waits
// for the key after them.
struct step {
  std::string keys;
  void (*before)(const missiondata&) = nullptr;
};
struct pair {
  const char* name;
  std::vector<step> steps;
  const char* row24;
  const char* row25;
  bool ends = false;  // the program has ended after the keys
};

// The main menu with ship group 1 renamed: a change to save.
const std::string changed = " \r1\r\rRenamed\r~e";

const pair pairs[] = {
    {"InvalidNameThenMissingBriefing",
     {{" lfnosuch\rnobrief\r"}},
     "   Unable to locate mission briefing.",
     ""},
    {"RefusedOverwrite",
     {{changed}, {"sn", rewritemission}},
     "",
     "  demo.xwi has changed since it was loaded. Overwrite? Not written."},
    {"RefusedOverwriteThenTheQuestionAtTheEnd",
     {{changed}, {"snx~e", rewritemission}},
     "",
     "  Save changes?"},
    {"MissingBriefingThenASave",
     {{changed}, {"s", hidebriefing}, {"s", bringbriefing}},
     "          File written.",
     ""},
    {"MissingBriefingThenTheQuestionAtTheEnd",
     {{changed}, {"s", hidebriefing}, {"~e", bringbriefing}},
     "",
     "  Save changes?"},
    {"MissingBriefingThenTheClosingLine",
     {{changed + "s"}, {"s", hidebriefing}, {"~e", bringbriefing}},
     "What a mission!",
     "",
     true},
    {"SaveThenTheQuestionOfALoad", {{changed + "s"}, {"\r1\r\rAgain\r~el"}}, "", "  Save changes?"},
};

void PrintTo(const pair& p, std::ostream* out) { *out << p.name; }

struct MessagesTest : ::testing::Test {
  scriptedsession session;
  missiondata& current = session.mission;
  scratchdir dir;
  hooked term{session.keys};
  MessagesTest() {
    resetbriefing(current);
    writefile("demo.xwi", demomission());
    writefile("demo.brf", demobriefing());
    writefile("nobrief.xwi", demomission());
    useterminal(&term);
  }
  ~MessagesTest() override {
    useterminal(&session.keys);
    resetbriefing(current);
  }
  leaving run(const std::vector<step>& steps) {
    for (const step& s : steps) {
      if (s.before)
        term.hooks.emplace_back(session.keys.left(), [this, hook = s.before] { hook(current); });
      typewalk(session.keys, s.keys);
    }
    return runprogram(session, {"zandrel", "demo"});
  }
};

struct MessagePairs : MessagesTest, ::testing::WithParamInterface<pair> {};

}  // namespace

TEST_P(MessagePairs, TheSecondStandsAlone) {
  const pair& p = GetParam();
  leaving l = run(p.steps);
  EXPECT_EQ(l.keysout, !p.ends) << "the program ended, or did not end, after the keys";
  EXPECT_EQ(rowtrimmed(24), p.row24);
  EXPECT_EQ(rowtrimmed(25), p.row25);
}

INSTANTIATE_TEST_SUITE_P(BottomRows, MessagePairs, ::testing::ValuesIn(pairs),
                         [](const auto& info) { return std::string(info.param.name); });

// After "Not written." a key rebuilds the main menu: the question is gone
// and the menu takes its keys.
TEST_F(MessagesTest, RefusedOverwriteWaitsForAKeyThenRebuildsTheMenu) {
  leaving l = run({{changed}, {"snx~r", rewritemission}});
  EXPECT_TRUE(l.keysout);
  EXPECT_EQ(rowtrimmed(25), "");
  EXPECT_EQ(rowtrimmed(4).substr(0, 15), "  1.    Renamed") << "the lists rebuilt";
  EXPECT_EQ(bgat(25, 21), color::blue) << "the key after the message moved the highlight";
  EXPECT_EQ(readfile("demo.xwi"), theirs()) << "the other program's file";
}

// Esc at "Save changes?", however it was reached, goes back to the main
// menu: nothing written, the change kept, and the menu takes keys again.
TEST_F(MessagesTest, EscAtTheSaveQuestionGoesBackToTheMenu) {
  struct esccase {
    const char* name;
    std::string keys;
  };
  const esccase cases[] = {
      {"at the end", changed + "~e~e"},
      {"before a load", changed + "l~e"},
      {"from the menu item", changed + "~r\r~e"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writefile("demo.xwi", demomission());
    resetconsole();
    leaving l = run({{c.keys + "~r"}});
    EXPECT_TRUE(l.keysout) << "the program ended";
    EXPECT_EQ(rowtrimmed(25), "") << "the question stays";
    EXPECT_EQ(rowtrimmed(4).substr(0, 15), "  1.    Renamed") << "the change is kept";
    EXPECT_EQ(readfile("demo.xwi"), demomission()) << "something was written";
    EXPECT_EQ(session.keys.left(), 0u);
  }
}

// Nothing changed since the load, or since the last save: Esc at the main
// menu ends at once, with the closing line and no question.
TEST_F(MessagesTest, NothingChangedEndsWithoutAQuestion) {
  for (const std::string& keys : {std::string(" ~e"), changed + "s~e"}) {
    SCOPED_TRACE(keys);
    writefile("demo.xwi", demomission());
    resetconsole();
    leaving l = run({{keys}});
    EXPECT_FALSE(l.keysout) << "a question waited for a key";
    EXPECT_EQ(l.status, 0);
    bool asked = false, closed = false;
    for (int r = 1; r <= screen::height; ++r) {
      asked = asked || rowtext(r).find("Save changes?") != std::string::npos;
      closed = closed || rowtrimmed(r) == "What a mission!";
    }
    EXPECT_FALSE(asked);
    EXPECT_TRUE(closed);
  }
}

// F1 at each question tells what its answers do there: the end's, a load's,
// and "Overwrite?", which is a question of its own.
TEST_F(MessagesTest, EachQuestionsHelpSaysWhatItsAnswersDo) {
  struct helpcase {
    const char* name;
    std::vector<step> steps;
    std::vector<const char*> shows;
    const char* never;
  };
  const helpcase cases[] = {
      {"at the end",
       {{changed + "~e~h"}},
       {" Keys: Save changes? ", "leave without saving them", "back to the main menu"},
       "load"},
      {"before a load",
       {{changed + "l~h"}},
       {" Keys: Save changes? ", "load without saving them", "back to the main menu"},
       "leave"},
      {"overwrite",
       {{changed}, {"s~h", rewritemission}},
       {" Keys: Overwrite demo.xwi? ", "write over what changed in demo.xwi"},
       "Save changes?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writefile("demo.xwi", demomission());
    resetconsole();
    term.hooks.clear();
    term.reads = 0;
    EXPECT_TRUE(run(c.steps).keysout);
    std::string all;
    for (int r = 1; r <= screen::height; ++r) all += rowtext(r) + "\n";
    for (const char* text : c.shows) EXPECT_NE(all.find(text), std::string::npos) << text;
    EXPECT_EQ(all.find(c.never), std::string::npos) << c.never;
  }
}
