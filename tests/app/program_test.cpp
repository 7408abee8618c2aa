// The whole program from its title screen to the closing line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program.h"
#include "console/console.h"
#include "console/leave.h"
#include "console/scripted.h"
#include "files/files.h"
#include "missionfixtures.h"
#include "model/mission.h"
#include "runs.h"
#include "screens/loaddialog.h"
#include "session.h"

using namespace zandrel;

namespace {

// Each test queues its whole key script before calling run(), which plays the program until it
// ends or the script runs dry; keysout in the result tells which.
struct ProgramTest : ::testing::Test {
  scriptedsession session;
  missiondata& current = session.mission;

  leaving run(std::vector<std::string> args) { return runprogram(session, std::move(args)); }
};

}  // namespace

TEST_F(ProgramTest, TitleScreenIsBlueFramedAndWaitsForSpace) {
  // None of these keys is a space, so the script runs out with the title screen still up.
  session.keys.type("xq\r");
  leaving l = run({"zandrel"});
  EXPECT_TRUE(l.keysout);
  for (int row : {1, 12, 25})
    for (int col : {1, 40, 80}) EXPECT_EQ(bgat(col, row), color::blue) << col << "," << row;
  EXPECT_EQ(thescreen().at(4, 2).ch, 218);
  EXPECT_EQ(thescreen().at(77, 24).ch, 217);
  // rowtext() gives a string counted from 0 while bgat() and fgat() count columns from 1, so
  // offset 30 here is column 31 below.
  EXPECT_EQ(rowtext(11).substr(30, 7), "Zandrel");
  EXPECT_EQ(fgat(31, 11), color::white);
  EXPECT_EQ(bgat(31, 11), color::blue);
  EXPECT_EQ(rowtext(23).substr(70, 5), ZANDREL_VERSION);
  EXPECT_EQ(fgat(71, 23), color::white);
}

// Without a start name the load asks; "t" and two empty answers choose tour 0,
// mission 0, which loads nothing.
constexpr const char* noload = "t\r\r";

TEST_F(ProgramTest, SpaceLeadsToTheMainMenuAndEscToTheClosingLine) {
  // The n would answer a save question; if none is asked it stays unread, and keysout is false
  // either way.
  session.keys.type(" ").type(noload).press(key::esc).type("n");
  leaving l = run({"zandrel"});
  EXPECT_FALSE(l.keysout);
  EXPECT_EQ(l.status, 0);
  bool found = false;
  for (int row = 1; row <= 25; ++row)
    if (rowtext(row).rfind("What a mission!", 0) == 0) found = true;
  EXPECT_TRUE(found);
}

TEST_F(ProgramTest, ExitItemEndsWithoutTheClosingLine) {
  // Three dots move to the fourth column of the menu grid, two pluses to its third row, and the
  // space chooses the item there.
  session.keys.type(" ").type(noload).type("...++ ");
  leaving l = run({"zandrel"});
  EXPECT_FALSE(l.keysout);
  EXPECT_EQ(l.status, 0);
  for (int row = 1; row <= 25; ++row)
    EXPECT_EQ(rowtext(row).find("What a mission!"), std::string::npos);
}

TEST_F(ProgramTest, LastArgumentIsThePendingStartName) {
  fixture::scratchdir dir;
  fixture::writefile("first.xwi", fixture::missionbytes(1, 0));
  // The two files differ in their ship count, so ships[0] tells which one was loaded.
  fixture::writefile("second.xwi", fixture::missionbytes(2, 0));
  session.keys.type(" ");
  run({"zandrel", "first", "second"});
  EXPECT_STREQ(current.currentfile, "second.xwi");
  EXPECT_EQ(current.ships[0], 2);
}

TEST_F(ProgramTest, AStartNameTooLongForABaseNameLeadsToTheLoadDialogue) {
  fixture::scratchdir dir;
  // The file exists, so it is the eleven-character name, not a missing file, that brings up the
  // dialogue.
  fixture::writefile("elevenchars.xwi", fixture::missionbytes(1, 0));
  session.keys.type(" ");
  leaving l = run({"zandrel", "elevenchars"});
  EXPECT_TRUE(l.keysout);
  EXPECT_EQ(rowtext(4).substr(0, 38), " Load by (F)ilename or (T)our-number? ");
  EXPECT_EQ(current.ships[0], 0);
}

TEST_F(ProgramTest, StartNamesThatCannotBeBaseNamesAreRefused) {
  for (const char* bad : {"elevenchars", "../escape", "a/b"}) {
    SCOPED_TRACE(bad);
    // Starting afresh for each name keeps an earlier one from affecting the check that startfile
    // is empty.
    session.fresh();
    EXPECT_FALSE(takestartname(session, bad));
    EXPECT_STREQ(session.startfile, "");
  }
  // Ten characters are still accepted, while the eleven of "elevenchars" are refused.
  EXPECT_TRUE(takestartname(session, "tenchars10"));
  EXPECT_STREQ(session.startfile, "tenchars10");
}
