// Undo and redo at the main menu: each operation run from the menu is one
// step, taken back by u and made again by r.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/mainmenu.h"
#include "console/console.h"
#include "console/keys.h"
#include "console/leave.h"
#include "demomission.h"
#include "faultinjection.h"
#include "files/emergency.h"
#include "missionfixtures.h"
#include "model/history.h"
#include "model/mission.h"
#include "model/saveimage.h"
#include "screens/loaddialog.h"
#include "session.h"

using namespace zandrel;
using namespace zandrel::fixture;

namespace {

// What an undo must give back: the mission file as a save would write it
// and the briefing's text block and window.
struct state {
  bytes mission;
  std::vector<unsigned char> text, window;
  bool operator==(const state&) const = default;
};

state now(const missiondata& m) {
  return {missionbytes(m), std::vector<unsigned char>(m.brief, m.brief + briefsize),
          std::vector<unsigned char>(m.spaceout, m.spaceout + windowsize)};
}

// The keys of an operation, from the first item of a fresh menu: highlight
// moves and Enter, or hot keys; then the answers, each a line.
struct opkeys {
  const char* name;  // as the notes name it
  const char* grid;  // nullptr: hotkeys instead
  std::vector<const char*> answers;
  const char* hotkeys = "";
};

struct UndoTest : ::testing::Test {
  scriptedsession session;
  missiondata& current = session.mission;
  scratchdir dir;
  steppedkeys keys;

  UndoTest() {
    writefile("demo.xwi", demomission());
    writefile("demo.brf", demobriefing());
    std::strcpy(session.startfile, "demo");
    loadfile(session);
    useterminal(&keys);
  }
  ~UndoTest() override { useterminal(nullptr); }

  void type(const std::string& text) {
    for (char c : text) keys.key(static_cast<unsigned char>(c));
  }
  void line(const std::string& text) {
    type(text);
    keys.key(key::enter);
  }
  void operation(const opkeys& op) {
    if (op.grid) {
      type(op.grid);
      keys.key(key::enter);
      for (const char* a : op.answers) line(a);
      if (std::string(op.name).rfind("Edit", 0) == 0) keys.key(key::esc);  // out of the editor
      return;
    }
    size_t answer = 0;
    for (const char* k = op.hotkeys; *k; ++k) {
      type(std::string(1, *k));
      if (*k != 'D') line(op.answers[answer++]);
    }
  }
  // Runs the menu until the keys run out.
  void run() {
    try {
      mainmenu(session);
      ADD_FAILURE() << "the menu returned";
    } catch (const leaving& l) {
      EXPECT_TRUE(l.keysout) << "the program ended with status " << l.status;
    }
  }
  // Row 24 from the column the menu's notes start in.
  static std::string note() {
    std::string row = rowtrimmed(24);
    return row.size() > 29 ? row.substr(29) : "";
  }
};

void PrintTo(const opkeys& op, std::ostream* os) { *os << op.name; }

const opkeys operations[] = {
    {"Edit Ships", "", {"2", "", "Undo Me"}},
    {"Edit Objects", "+", {"1", "+", "4"}},
    {"Edit General", "++", {"", "A new title"}},
    {"Copy Ship", ".", {"1", "2"}},
    {"Copy Object", ".+", {"1", "2"}},
    {"Add Ship", "..", {}},
    {"Add Object", "..+", {}},
    {"Delete Ship", "...", {"1"}},
    {"Delete Object", "...+", {"2"}},
    {"Paste Ship", nullptr, {"1", "3"}, "cv"},
    {"Death Star", nullptr, {}, "D"},
};

}  // namespace

struct UndoOperation : UndoTest, ::testing::WithParamInterface<opkeys> {};

TEST_P(UndoOperation, IsOneStepBackAndForth) {
  const opkeys& op = GetParam();
  state before = now(current), after, undone, redone;
  std::string undonote, redonote;
  operation(op);
  keys.then([&] { after = now(current); });
  type("u");
  keys.then([&] {
    undone = now(current);
    undonote = note();
  });
  type("r");
  keys.then([&] {
    redone = now(current);
    redonote = note();
  });
  type("x");  // the next key takes the note away
  keys.then([&] { EXPECT_EQ(note(), ""); });
  run();
  EXPECT_FALSE(after == before) << "the operation changed nothing";
  EXPECT_TRUE(undone == before) << "undo did not give the mission back";
  EXPECT_TRUE(redone == after) << "redo did not make the change again";
  EXPECT_EQ(undonote, std::string("Undone: ") + op.name + ".");
  EXPECT_EQ(redonote, std::string("Redone: ") + op.name + ".");
}

INSTANTIATE_TEST_SUITE_P(Operations, UndoOperation, ::testing::ValuesIn(operations),
                         [](const ::testing::TestParamInfo<opkeys>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c)
                             if (*c != ' ') name += *c;
                           return name;
                         });

TEST_F(UndoTest, NothingChangedIsNoStep) {
  // Into the ship editor and out, a copy of the clipboard, a save: none of
  // them changes the mission, so there is nothing to undo after them.
  std::string notes[3];
  keys.key(key::enter);
  line("1");
  keys.key(key::esc);
  type("c");
  line("1");
  type("s");
  type("u");
  keys.then([&] { notes[0] = note(); });
  run();
  EXPECT_EQ(notes[0], "Nothing to undo.");
}

TEST_F(UndoTest, NewChangeClearsRedoAndLoadStartsAfresh) {
  std::string notes[4];
  type("D");  // on
  type("D");  // off
  type("u");  // on again
  type("D");  // off: a new change, so nothing is left to redo
  type("r");
  keys.then([&] { notes[0] = note(); });
  type("u");
  type("u");
  keys.then([&] { notes[1] = note(); });
  type("l");  // the load dialogue: by file name, this mission again
  type("f");
  line("demo");
  type("u");
  keys.then([&] { notes[2] = note(); });
  run();
  EXPECT_EQ(notes[0], "Nothing to redo.");
  EXPECT_EQ(notes[1], "Undone: Death Star.");
  EXPECT_EQ(notes[2], "Nothing to undo.");
}

TEST_F(UndoTest, UndoPastASaveLeavesChangesToKeep) {
  bytes saved;
  std::string kept;
  type("D");
  type("s");
  keys.then([&] {
    saved = readfile("demo.xwi");
    kept = emergencysave(current);  // nothing unsaved: no copies
  });
  type("u");
  keys.then([&] { kept = emergencysave(current); });
  run();
  EXPECT_EQ(saved[missionfile::deathstarbyte], 1);
  EXPECT_EQ(current.header[missionfile::deathstarbyte], 0);
  EXPECT_NE(kept.find("unsaved changes kept in demo.xwi.save"), std::string::npos) << kept;
}

TEST_F(UndoTest, EditorRunIsUndoneWithTheRulesItAppliedOnEntry) {
  // Showing a group other than the first takes the player's craft number
  // away from group 1; the menu puts it back. Undoing the run gives the
  // mission as the menu showed it before.
  state before = now(current), undone;
  keys.key(key::enter);
  line("2");
  keys.key(key::enter);
  line("Renamed");
  keys.key(key::esc);
  type("u");
  keys.then([&] { undone = now(current); });
  run();
  EXPECT_TRUE(undone == before);
}

TEST_F(UndoTest, LoadingAnotherMissionLeavesNothingToUndo) {
  // Another mission beside the demo: the demo with its groups' names changed.
  bytes other = demomission();
  for (int i = 0; i < 5; ++i) other[missionfile::shipat(i)] = static_cast<unsigned char>('a' + i);
  writefile("other.xwi", other);
  writefile("other.brf", demobriefing());
  std::string note;
  bytes after;
  type("D");  // a change in the demo, then another mission over it
  type("l");
  type("n");  // Save changes? n
  type("f");
  line("other");
  type("u");
  keys.then([&] {
    note = UndoTest::note();
    after = missionbytes(current);
  });
  run();
  EXPECT_EQ(note, "Nothing to undo.");
  // Undo must never bring the demo's groups back into the other mission.
  EXPECT_EQ(after, other);
  EXPECT_STREQ(current.rawfile, "other");
}

// What the editors opened from the map change is one step, named by the map.
TEST_F(UndoTest, MapRunIsOneStepNamedMap) {
  state before = now(current), undone;
  std::string undonote;
  type("m");
  keys.key(key::enter);  // the chosen group, in its editor
  keys.key(key::enter);
  line("Mapped");
  keys.key(key::esc);  // back to the map
  keys.key(key::esc);  // and to the menu
  type("u");
  keys.then([&] {
    undone = now(current);
    undonote = note();
  });
  run();
  EXPECT_TRUE(undone == before) << "undo did not give the mission back";
  EXPECT_EQ(undonote, "Undone: Map.");
}

// A note lasts until the next key: an editor run after it brings the menu
// back without it.
TEST_F(UndoTest, ANoteGoesWithTheNextKeyForGood) {
  std::string notes[2];
  type("u");
  keys.then([&] { notes[0] = note(); });
  keys.key(key::enter);  // the ship editor, group 1, and out
  line("1");
  keys.key(key::esc);
  keys.then([&] { notes[1] = note(); });
  run();
  EXPECT_EQ(notes[0], "Nothing to undo.");
  EXPECT_EQ(notes[1], "");
}
