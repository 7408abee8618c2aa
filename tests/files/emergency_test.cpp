// Emergency copies when the program is ended from outside: the mission goes
// beside its files as NAME.xwi.save and NAME.brf.save, exactly what a save
// would write, when and only when memory holds changes the files do not;
// the files themselves and whatever the copies' names pointed to stay as
// they were.

#include "files/emergency.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/program.h"
#include "console/console.h"
#include "console/leave.h"
#include "console/scripted.h"
#include "faultinjection.h"
#include "missionfixtures.h"
#include "model/briefing.h"
#include "model/mission.h"
#include "model/playership.h"
#include "screens/loaddialog.h"
#include "screens/savedialog.h"
#include "session.h"

using namespace zandrel;
using namespace zandrel::fixture;

namespace {

struct EmergencyTest : ::testing::Test {
  scriptedsession session;
  scratchdir dir;
  bytes mission = missionbytes(3, 2);
  bytes briefing;

  EmergencyTest() {
    resetbriefing(current);
    bytes block = titlerecord("Kept when the line drops");
    append(block, textstring("Fly to the buoy."));
    briefing = briefingbytes(3, 400, block, 1200);
  }
  ~EmergencyTest() override { resetbriefing(current); }

  // Fresh files, loaded; the key answers a missing briefing.
  void load(const std::string& base = "m", bool withbriefing = true) {
    for (const auto& name : dirnames()) unlink(name.c_str());
    writefile(base + ".xwi", mission);
    if (withbriefing) writefile(base + ".brf", briefing);
    std::strcpy(startfile, base.c_str());
    session.keys.type("x");
    loadfile();
    while (session.keys.left()) readkey();
    resetconsole();
  }

  // The copies hold what a save writes now; the files are as loaded until then.
  void copiesaresave(const std::string& base = "m") {
    EXPECT_EQ(readfile(base + ".xwi"), mission);
    EXPECT_EQ(readfile(base + ".brf"), briefing);
    bytes m = readfile(base + ".xwi.save"), b = readfile(base + ".brf.save");
    savefile(0);
    EXPECT_EQ(m, readfile(base + ".xwi"));
    EXPECT_EQ(b, readfile(base + ".brf"));
  }
};

const std::string keptboth = "unsaved changes kept in m.xwi.save and m.brf.save";

}  // namespace

TEST_F(EmergencyTest, NothingIsWrittenWithoutChanges) {
  EXPECT_EQ(emergencysave(current), "");  // no mission loaded yet
  current.header[2] = 9;
  EXPECT_EQ(emergencysave(current), "");  // and so no files to go beside
  EXPECT_TRUE(dirnames().empty());

  // The loader's own changes to the briefing (an isolated byte 1, the
  // window's texts) and the player's craft number the main screen puts right
  // are no changes of the user's.
  mission[shipat(0) + shipfield::playership] = 0;
  mission[shipat(2) + shipfield::playership] = 2;
  bytes block = titlerecord("Title long enough to pass index 32 of the block");
  append(block, {0, 1, 0});
  briefing = briefingbytes(3, 400, block, 1200);
  const bytes chain = {0x20, 0, 4, 0x99, 'a', 'b', 'c', 'd', 0};
  std::copy(chain.begin(), chain.end(), briefing.begin() + 195 + 20);
  load();
  ASSERT_TRUE(current.briefloaded);
  EXPECT_EQ(emergencysave(current), "");
  keepplayership(current);
  EXPECT_EQ(emergencysave(current), "");

  // A change undone is no change either, and a saved one is in the files.
  current.header[5] ^= 1;
  current.header[5] ^= 1;
  EXPECT_EQ(emergencysave(current), "");
  current.brief[5] = '!';
  savefile(0);
  EXPECT_EQ(emergencysave(current), "");
  EXPECT_EQ(dirnames(), (std::vector<std::string>{"m.brf", "m.xwi"}));
}

TEST_F(EmergencyTest, AnyChangeGoesBesideTheFilesAsASaveWouldWriteIt) {
  struct changecase {
    const char* name;
    std::function<void()> change;
  };
  const changecase cases[] = {
      {"mission length", [] { current.header[2] = 30; }},
      {"completion message", [] { current.textfinish[1][5] = 'Z'; }},
      {"a ship group's name", [] { current.buf[1][2] = '#'; }},
      {"a ship group's position, in both files",
       [] { current.buf[0][shipfield::ypos + 1] ^= 0x40; }},
      {"an object group", [] { current.obj[1][objfield::quantity] = 7; }},
      {"a group deleted", [] { current.ships[0] = 2; }},
      {"a group added", [] { current.objects[0] = 3; }},
      {"the player's craft number", [] { current.buf[0][shipfield::playership] = 3; }},
      {"the briefing's title", [] { current.brief[5] = '?'; }},
      {"header byte 0 turned 0, which the save writes as 2", [] { current.header[0] = 0; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    load();
    c.change();
    EXPECT_EQ(emergencysave(current), keptboth);
    copiesaresave();
    struct stat st;
    ASSERT_EQ(stat("m.xwi.save", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(dirnames(), (std::vector<std::string>{"m.brf", "m.brf.save", "m.xwi", "m.xwi.save"}));
  }
}

TEST_F(EmergencyTest, FailedAndHalfDoneSavesLeaveTheChangesUnsaved) {
  for (long limit : {100L, static_cast<long>(mission.size())}) {
    SCOPED_TRACE(limit);
    load();
    current.header[1] = 0x42;
    current.brief[5] = '%';
    fault f = sizelimit(limit);
    f.inject();
    savefile(0);
    f.lift();
    ASSERT_NE(screenrows().find("Unable to write"), std::string::npos);
    bytes savedmission = readfile("m.xwi");
    EXPECT_EQ(emergencysave(current), keptboth);
    EXPECT_EQ(readfile("m.xwi.save")[1], 0x42);
    EXPECT_EQ(readfile("m.brf.save")[400 + 5], '%');
    EXPECT_EQ(readfile("m.xwi"), savedmission);
    EXPECT_EQ(readfile("m.brf"), briefing);
  }
  // Once a save has gone through, nothing more is written.
  load();
  current.header[1] = 0x43;
  savefile(0);
  unlink("m.xwi.save");
  unlink("m.brf.save");
  EXPECT_EQ(emergencysave(current), "");
  EXPECT_EQ(dirnames(), (std::vector<std::string>{"m.brf", "m.xwi"}));
}

TEST_F(EmergencyTest, WithoutItsBriefingOnlyTheMissionIsCopied) {
  load("m", false);
  ASSERT_FALSE(current.briefloaded);
  current.header[4] = 1;
  EXPECT_EQ(emergencysave(current), "unsaved changes kept in m.xwi.save");
  EXPECT_EQ(dirnames(), (std::vector<std::string>{"m.xwi", "m.xwi.save"}));

  // A briefing gone since the load: the mission still gets its copy.
  load();
  current.brief[6] = 'q';
  current.header[4] = 1;
  unlink("m.brf");
  EXPECT_EQ(emergencysave(current), "unsaved changes kept in m.xwi.save");
  EXPECT_EQ(readfile("m.xwi.save")[4], 1);
  EXPECT_EQ(dirnames(), (std::vector<std::string>{"m.xwi", "m.xwi.save"}));
}

TEST_F(EmergencyTest, CopiesNeverWriteThroughWhatTheirNamesHeld) {
  load();
  ASSERT_EQ(symlink("m.xwi", "m.xwi.save"), 0);  // a link to the mission file itself
  ASSERT_EQ(link("m.brf", "m.brf.save"), 0);     // a second name of the briefing
  current.buf[0][3] = '*';
  EXPECT_EQ(emergencysave(current), keptboth);
  struct stat st;
  ASSERT_EQ(lstat("m.xwi.save", &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  ASSERT_EQ(stat("m.brf", &st), 0);
  EXPECT_EQ(st.st_nlink, 1u);
  copiesaresave();

  // An older copy is replaced by the newer one.
  load();
  current.buf[0][3] = '+';
  EXPECT_EQ(emergencysave(current), keptboth);
  EXPECT_EQ(readfile("m.xwi.save")[shipat(0) + 3], '+');
}

TEST_F(EmergencyTest, FullDiskLeavesTheFilesAndNoTraces) {
  smalldisk disk(64);
  if (!disk.ok) GTEST_SKIP() << disk.why;
  load();
  current.header[2] = 45;
  disk.fill(0);
  EXPECT_EQ(
      emergencysave(current),
      std::string("unsaved changes could not be kept in m.xwi.save: ") + std::strerror(ENOSPC));
  disk.unfill();
  EXPECT_EQ(readfile("m.xwi"), mission);
  EXPECT_EQ(readfile("m.brf"), briefing);
  EXPECT_EQ(dirnames(), (std::vector<std::string>{"m.brf", "m.xwi"}));

  // Room for the mission's copy only.
  disk.fill(1);
  EXPECT_EQ(emergencysave(current),
            std::string("unsaved changes kept in m.xwi.save, but not in m.brf.save: ") +
                std::strerror(ENOSPC));
  disk.unfill();
  EXPECT_EQ(dirnames(), (std::vector<std::string>{"m.brf", "m.xwi", "m.xwi.save"}));
}

TEST_F(EmergencyTest, NamesWithControlBytesAreShownAsEscapes) {
  const std::string base = "a\x1b]0;x\x07";
  load(base);
  ASSERT_EQ(std::string(current.currentfile), base + ".xwi");
  current.header[2] = 12;
  std::string said = emergencysave(current);
  EXPECT_EQ(said, "unsaved changes kept in a\\033]0;x\\007.xwi.save and a\\033]0;x\\007.brf.save");
  EXPECT_TRUE(fileexists(base + ".xwi.save"));
  EXPECT_TRUE(fileexists(base + ".brf.save"));
}

namespace {

struct EmergencyProgramTest : EmergencyTest {
  steppedkeys keys;
  EmergencyProgramTest() { useterminal(&keys); }
  ~EmergencyProgramTest() override { useterminal(&session.keys); }

  // The program on m until a signal ends it, then what the program entry
  // does on that way out.
  std::string run(int sig) {
    keys.then([sig] { leaveonsignal(sig); });
    std::string name = "zandrel", base = "m";
    char* argv[] = {name.data(), base.data()};
    try {
      zandrel::zandrel(2, argv);
      ADD_FAILURE() << "the program was not ended";
    } catch (const leaving& l) {
      EXPECT_EQ(l.signal, sig);
    }
    return emergencysave(current);
  }
};

}  // namespace

TEST_F(EmergencyProgramTest, HangupInAnEditLeavesTheCopies) {
  for (const auto& name : dirnames()) unlink(name.c_str());
  writefile("m.xwi", mission);
  writefile("m.brf", briefing);
  // Into the ship editor: a new name for group 1, then a hangup at its next key.
  keys.key(' ');
  keys.key(key::enter);  // "Edit Ships"
  keys.key('1');
  keys.key(key::enter);
  keys.key(key::enter);  // item 1, the name
  for (char c : std::string("Lost\r")) keys.key(c);
  EXPECT_EQ(run(SIGHUP), keptboth);
  EXPECT_EQ(readfile("m.xwi"), mission);
  EXPECT_EQ(readfile("m.brf"), briefing);
  bytes copy = readfile("m.xwi.save");
  EXPECT_EQ(std::string(copy.begin() + shipat(0), copy.begin() + shipat(0) + 5),
            std::string("Lost\0", 5));
}

TEST_F(EmergencyProgramTest, TerminateWithoutChangesLeavesNothing) {
  for (const auto& name : dirnames()) unlink(name.c_str());
  writefile("m.xwi", mission);
  writefile("m.brf", briefing);
  keys.key(' ');
  keys.key(scan::down);  // about the main menu, changing nothing
  EXPECT_EQ(run(SIGTERM), "");
  EXPECT_EQ(dirnames(), (std::vector<std::string>{"m.brf", "m.xwi"}));
}

TEST_F(EmergencyProgramTest, HangupAtTheMissingBriefingKeyLeavesNothing) {
  // The mission file is in when the key is asked for; nothing was changed.
  for (const auto& name : dirnames()) unlink(name.c_str());
  writefile("m.xwi", mission);
  keys.key(' ');
  EXPECT_EQ(run(SIGHUP), "");
  EXPECT_STREQ(current.currentfile, "m.xwi");
  EXPECT_EQ(dirnames(), (std::vector<std::string>{"m.xwi"}));
}
