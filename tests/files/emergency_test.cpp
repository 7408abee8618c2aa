// Emergency copies when the program is ended from outside: the mission goes
// beside its files as NAME.xwi.save and NAME.brf.save, exactly what a save
// would write, when and only when memory holds changes the files do not;
// the files themselves and whatever the copies' names pointed to stay as
// they were.

#include "files/emergency.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/program.h"
#include "children.h"
#include "console/console.h"
#include "console/leave.h"
#include "console/scripted.h"
#include "console/signals.h"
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
  statehome state;  // before the session, whose end may still look for copies
  scriptedsession session;
  missiondata& current = session.mission;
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

  // Fresh files, loaded; the key answers a missing briefing. Without fresh,
  // the files and copies there are loaded as they are.
  void load(const std::string& base = "m", bool withbriefing = true, bool fresh = true) {
    if (fresh) {
      for (const auto& name : dirnames()) unlink(name.c_str());
      writefile(base + ".xwi", mission);
      if (withbriefing) writefile(base + ".brf", briefing);
    }
    std::strcpy(session.startfile, base.c_str());
    session.keys.type("x");
    loadfile(session);
    while (session.keys.left()) readkey();
    resetconsole();
  }

  // The copies hold what a save writes now; the files are as loaded until then.
  void copiesaresave(const std::string& base = "m") {
    EXPECT_EQ(readfile(base + ".xwi"), mission);
    EXPECT_EQ(readfile(base + ".brf"), briefing);
    bytes m = readfile(base + ".xwi.save"), b = readfile(base + ".brf.save");
    savefile(current, 0);
    EXPECT_EQ(m, readfile(base + ".xwi"));
    EXPECT_EQ(b, readfile(base + ".brf"));
  }
};

const std::string keptboth = "unsaved changes kept in m.xwi.save and m.brf.save";

// What leads the names of the current directory's copies in the state
// directory dir, as the copy of m.xwi found there shows it.
std::string cwdlead(const std::string& dir) {
  const std::string tail = "m.xwi.save";
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::string name = entry.path().filename().string();
    if (name.size() > tail.size() &&
        name.compare(name.size() - tail.size(), tail.size(), tail) == 0)
      return name.substr(0, name.size() - tail.size());
  }
  return "(no copy of m.xwi in " + dir + ")";
}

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
  savefile(current, 0);
  EXPECT_EQ(emergencysave(current), "");
  EXPECT_EQ(dirnames(), (std::vector<std::string>{"m.brf", "m.xwi"}));
}

TEST_F(EmergencyTest, AnyChangeGoesBesideTheFilesAsASaveWouldWriteIt) {
  struct changecase {
    const char* name;
    std::function<void()> change;
  };
  const changecase cases[] = {
      {"mission length", [this] { current.header[2] = 30; }},
      {"completion message", [this] { current.textfinish[1][5] = 'Z'; }},
      {"a ship group's name", [this] { current.buf[1][2] = '#'; }},
      {"a ship group's position, in both files",
       [this] { current.buf[0][shipfield::ypos + 1] ^= 0x40; }},
      {"an object group", [this] { current.obj[1][objfield::quantity] = 7; }},
      {"a group deleted", [this] { current.ships[0] = 2; }},
      {"a group added", [this] { current.objects[0] = 3; }},
      {"the player's craft number", [this] { current.buf[0][shipfield::playership] = 3; }},
      {"the briefing's title", [this] { current.brief[5] = '?'; }},
      {"header byte 0 turned 0, which the save writes as 2", [this] { current.header[0] = 0; }},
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
    savefile(current, 0);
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
  savefile(current, 0);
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

  // A briefing gone since the load: both still get their copies, the
  // briefing's from the file as it was loaded.
  load();
  current.brief[6] = 'q';
  current.header[4] = 1;
  unlink("m.brf");
  EXPECT_EQ(emergencysave(current), keptboth);
  EXPECT_EQ(readfile("m.xwi.save")[4], 1);
  bytes b = readfile("m.brf.save");
  ASSERT_EQ(b.size(), briefing.size());
  EXPECT_EQ(b[400 + 6], 'q');
  EXPECT_EQ(dirnames(), (std::vector<std::string>{"m.brf.save", "m.xwi", "m.xwi.save"}));
}

TEST_F(EmergencyTest, CopiesNeverWriteThroughWhatTheirNamesHeld) {
  load();
  ASSERT_EQ(symlink("m.xwi", "m.xwi.save"), 0);  // a link to the mission file itself
  ASSERT_EQ(link("m.brf", "m.brf.save"), 0);     // a second name of the briefing
  load("m", true, false);  // with them there: a new name changes the briefing's change time
  current.buf[0][3] = '*';
  EXPECT_EQ(emergencysave(current), keptboth);
  struct stat st;
  ASSERT_EQ(lstat("m.xwi.save", &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  ASSERT_EQ(stat("m.brf", &st), 0);
  EXPECT_EQ(st.st_nlink, 1u);
  seenasnow(current);  // the name taken from the briefing changed its change time
  copiesaresave();

  // An older copy is kept; the newer one takes the next number.
  bytes older = readfile("m.xwi.save");
  load("m", true, false);
  current.buf[0][3] = '+';
  EXPECT_EQ(emergencysave(current), "unsaved changes kept in m.xwi.save1 and m.brf.save1");
  EXPECT_EQ(readfile("m.xwi.save"), older);
  EXPECT_EQ(readfile("m.xwi.save1")[shipat(0) + 3], '+');
}

TEST_F(EmergencyTest, CopiesHoldingOtherChangesAreKeptUnderTheNextNumber) {
  load();
  const std::vector<std::string> files = {"m.brf", "m.xwi"};
  auto pair = [](const std::string& n) {
    return "unsaved changes kept in m.xwi.save" + n + " and m.brf.save" + n;
  };
  struct step {
    const char* name;
    std::function<void()> change;
    std::string said;
    std::vector<std::string> added;  // the names the step adds
  };
  const step steps[] = {
      {"a first change",
       [this] { current.header[2] = 30; },
       pair(""),
       {"m.brf.save", "m.xwi.save"}},
      {"the same change again",
       [this] { current.header[2] = 30; },
       "unsaved changes already kept in m.xwi.save and m.brf.save",
       {}},
      {"another change",
       [this] { current.header[2] = 31; },
       pair("1"),
       {"m.brf.save1", "m.xwi.save1"}},
      {"the first change, which is not the newest copy",
       [this] { current.header[2] = 30; },
       pair("2"),
       {"m.brf.save2", "m.xwi.save2"}},
      {"the briefing alone: both files numbered alike",
       [this] { current.brief[5] = '?'; },
       pair("3"),
       {"m.brf.save3", "m.xwi.save3"}},
  };
  std::vector<std::string> names = files;
  for (const auto& st : steps) {
    SCOPED_TRACE(st.name);
    load("m", true, false);  // the files as they were: a copy never touches them
    st.change();
    EXPECT_EQ(emergencysave(current), st.said);
    names.insert(names.end(), st.added.begin(), st.added.end());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(dirnames(), names);
  }
  EXPECT_EQ(readfile("m.xwi"), mission);
  EXPECT_EQ(readfile("m.brf"), briefing);
  EXPECT_EQ(readfile("m.xwi.save")[2], 30);
  EXPECT_EQ(readfile("m.xwi.save1")[2], 31);
  EXPECT_EQ(readfile("m.xwi.save2")[2], 30);
  EXPECT_EQ(readfile("m.xwi.save3")[2], mission[2]);
  EXPECT_EQ(readfile("m.brf.save3")[400 + 5], '?');
  EXPECT_EQ(readfile("m.brf.save2"), readfile("m.brf.save"));  // as a save patches it, alike

  // With the oldest gone, numbers still go on from the highest: the highest
  // stays the newest.
  unlink("m.xwi.save");
  unlink("m.brf.save");
  load("m", true, false);
  current.header[3] = 1;
  EXPECT_EQ(emergencysave(current), pair("4"));
}

// A briefing copy of another length than the file holds no copy of the
// changes, whatever its first bytes: the next pair is written.
TEST_F(EmergencyTest, ABriefingCopyOfAnotherLengthHoldsNoChanges) {
  load();
  current.brief[5] = '?';
  ASSERT_EQ(emergencysave(current), keptboth);
  std::FILE* f = std::fopen("m.brf.save", "ab");
  ASSERT_NE(f, nullptr);
  std::fputc(0, f);
  std::fclose(f);
  load("m", true, false);
  current.brief[5] = '?';
  EXPECT_EQ(emergencysave(current), "unsaved changes kept in m.xwi.save1 and m.brf.save1");
}

TEST_F(EmergencyTest, ADirectoryThatTakesNoCopySendsThemToTheStateDirectory) {
  load();
  current.header[2] = 33;
  current.brief[5] = 'S';
  ASSERT_EQ(chmod(".", 0555), 0);
  std::string said;
  {
    unprivileged user;
    if (!user.ok) {
      chmod(".", 0700);
      GTEST_SKIP() << "cannot act as an unprivileged user";
    }
    said = emergencysave(current);
  }
  ASSERT_EQ(chmod(".", 0700), 0);
  std::string lead = state.dir() + "/" + cwdlead(state.dir());
  EXPECT_EQ(said, "unsaved changes kept in " + lead + "m.xwi.save and " + lead +
                      "m.brf.save (m.xwi.save: " + std::strerror(EACCES) + ")");
  EXPECT_EQ(dirnames(), (std::vector<std::string>{"m.brf", "m.xwi"}));
  struct stat st;
  ASSERT_EQ(stat(state.dir().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  bytes m = readfile(lead + "m.xwi.save"), b = readfile(lead + "m.brf.save");

  // Found there again: the same changes are not written twice, and they are
  // what is recovered.
  EXPECT_EQ(emergencysave(current),
            "unsaved changes already kept in " + lead + "m.xwi.save and " + lead + "m.brf.save");
  recovernextload();
  load("m", true, false);
  EXPECT_EQ(current.header[2], 33);
  EXPECT_EQ(current.brief[5], 'S');
  savefile(current, 0);
  EXPECT_EQ(readfile("m.xwi"), m);
  EXPECT_EQ(readfile("m.brf"), b);
}

TEST_F(EmergencyTest, RecoverReadsTheNewestCopiesUnderTheFilesNames) {
  load();
  current.header[2] = 21;
  current.brief[5] = 'A';
  ASSERT_EQ(emergencysave(current), keptboth);
  load("m", true, false);
  current.header[2] = 22;
  current.brief[5] = 'B';
  ASSERT_EQ(emergencysave(current), "unsaved changes kept in m.xwi.save1 and m.brf.save1");
  bytes m1 = readfile("m.xwi.save1"), b1 = readfile("m.brf.save1");

  recovernextload();
  ASSERT_TRUE(recoverypending());
  load("m", true, false);
  EXPECT_FALSE(recoverypending());
  EXPECT_STREQ(current.currentfile, "m.xwi");
  EXPECT_STREQ(current.brieffile, "m.brf");
  EXPECT_EQ(current.header[2], 22);
  EXPECT_EQ(current.brief[5], 'B');
  // Not in the files yet, but kept already.
  EXPECT_EQ(emergencysave(current), "unsaved changes already kept in m.xwi.save1 and m.brf.save1");

  // Only that load: the next one reads the files.
  load("m", true, false);
  EXPECT_EQ(current.header[2], mission[2]);
  EXPECT_EQ(current.brief[5], briefing[400 + 5]);

  // A save puts the recovered mission into the files, and then nothing is unsaved.
  recovernextload();
  load("m", true, false);
  savefile(current, 0);
  EXPECT_EQ(readfile("m.xwi"), m1);
  EXPECT_EQ(readfile("m.brf"), b1);
  EXPECT_EQ(emergencysave(current), "");

  // A copy of the mission alone: its briefing comes from the file.
  load();
  current.header[2] = 23;
  ASSERT_EQ(emergencysave(current), keptboth);
  unlink("m.brf.save");
  recovernextload();
  load("m", true, false);
  EXPECT_EQ(current.header[2], 23);
  EXPECT_EQ(current.brief[5], briefing[400 + 5]);
  EXPECT_TRUE(current.briefloaded);
}

// Copies the files already hold, recovered again: the briefing read back at
// the places a save writes is what the mission in memory would write there,
// to the last of them (the last craft's name, 16 characters long).
TEST_F(EmergencyTest, RecoveredCopiesTheFilesAlreadyHoldAreNoChange) {
  load();
  current.header[2] = 21;
  current.brief[5] = 'A';
  std::memcpy(current.buf[2] + shipfield::designation, "Sixteen letters!", shipfield::textsize);
  ASSERT_EQ(emergencysave(current), keptboth);
  recovernextload();
  load("m", true, false);
  savefile(current, 0);
  ASSERT_EQ(readfile("m.xwi"), readfile("m.xwi.save"));

  recovernextload();
  load("m", true, false);
  EXPECT_EQ(current.brief[5], 'A');
  EXPECT_FALSE(unsaved(current));
  EXPECT_EQ(emergencysave(current), "");
  EXPECT_FALSE(fileexists("m.xwi.save1"));
}

TEST_F(EmergencyTest, FullDiskLeavesTheFilesAndNoTraces) {
  smalldisk disk(64);
  if (!disk.ok) GTEST_SKIP() << disk.why;
  load();
  current.header[2] = 45;
  // No state directory to fall back on either.
  setenv("XDG_STATE_HOME", "/dev/null", 1);
  const std::string nostate = std::string("; nor in /dev/null/zandrel: ") + std::strerror(ENOTDIR);
  disk.fill(0);
  EXPECT_EQ(emergencysave(current),
            std::string("unsaved changes could not be kept in m.xwi.save: ") +
                std::strerror(ENOSPC) + nostate);
  disk.unfill();
  EXPECT_EQ(readfile("m.xwi"), mission);
  EXPECT_EQ(readfile("m.brf"), briefing);
  EXPECT_EQ(dirnames(), (std::vector<std::string>{"m.brf", "m.xwi"}));

  // Room for the mission's copy only.
  disk.fill(1);
  EXPECT_EQ(emergencysave(current),
            std::string("unsaved changes kept in m.xwi.save, but not in m.brf.save: ") +
                std::strerror(ENOSPC) + nostate);
  disk.unfill();
  EXPECT_EQ(dirnames(), (std::vector<std::string>{"m.brf", "m.xwi", "m.xwi.save"}));

  // With the state directory on another disk, both copies go there and none
  // stays half a pair beside the files.
  unlink("m.xwi.save");
  setenv("XDG_STATE_HOME", state.path.c_str(), 1);
  disk.fill(1);
  std::string said = emergencysave(current);
  disk.unfill();
  std::string lead = state.dir() + "/" + cwdlead(state.dir());
  EXPECT_EQ(said, "unsaved changes kept in " + lead + "m.xwi.save and " + lead +
                      "m.brf.save (m.brf.save: " + std::strerror(ENOSPC) + ")");
  EXPECT_EQ(dirnames(), (std::vector<std::string>{"m.brf", "m.xwi"}));
  EXPECT_EQ(readfile(lead + "m.xwi.save")[2], 45);
}

TEST_F(EmergencyTest, NamesWithControlBytesAreShownAsEscapes) {
  const std::string base = "a\x1b]0;x\x07";
  load(base);
  ASSERT_EQ(std::string(current.currentfile), base + ".xwi");
  current.header[2] = 12;
  std::string said = emergencysave(current);
  EXPECT_EQ(said, "unsaved changes kept in a\\x1b]0;x\\x07.xwi.save and a\\x1b]0;x\\x07.brf.save");
  EXPECT_TRUE(fileexists(base + ".xwi.save"));
  EXPECT_TRUE(fileexists(base + ".brf.save"));
}

TEST_F(EmergencyTest, TheBriefingIsCopiedAsItWasLoadedWhereverItWent) {
  struct movecase {
    const char* name;
    void (*move)();
    bool kept;  // the briefing's copy is the loaded file with the edit
  };
  const movecase cases[] = {
      {"renamed away", [] { ASSERT_EQ(rename("m.brf", "away.brf"), 0); }, true},
      {"replaced by a file of another length",
       [] {
         writefile("new.brf", briefingbytes(2, 900, titlerecord("Another"), 1002));
         ASSERT_EQ(rename("new.brf", "m.brf"), 0);
       },
       true},
      {"the file loaded, grown since", [] { writefile("m.brf", bytes(3000, 7)); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    load();
    current.brief[5] = 'K';
    current.header[2] = 50;
    c.move();
    std::string said = emergencysave(current);
    EXPECT_EQ(readfile("m.xwi.save")[2], 50);
    if (c.kept) {
      EXPECT_EQ(said, keptboth);
      bytes want = briefing;
      want[400 + 5] = 'K';
      bytes got = readfile("m.brf.save");
      ASSERT_EQ(got.size(), briefing.size());
      // Of the loaded file only the model's bytes differ, the edit among them.
      EXPECT_EQ(got[400 + 5], 'K');
      EXPECT_TRUE(std::equal(got.begin() + 400 + 6, got.end(), briefing.begin() + 400 + 6));
      // Recovered and saved: a briefing of another length under the name now
      // is not the one the copy was made from, and is left alone.
      if (fileexists("m.brf") && readfile("m.brf").size() != briefing.size()) {
        bytes theirs = readfile("m.brf");
        recovernextload();
        load("m", true, false);
        EXPECT_EQ(current.brief[5], 'K');
        savefile(current, 0);
        EXPECT_EQ(readfile("m.brf"), theirs);
        EXPECT_EQ(readfile("m.xwi")[2], 50);
      }
    } else {
      EXPECT_EQ(said,
                "unsaved changes kept in m.xwi.save; the edits to the briefing's texts and craft "
                "entries could not be kept: m.brf is no longer the file that was loaded");
      EXPECT_FALSE(fileexists("m.brf.save"));
    }
  }
}

TEST_F(EmergencyTest, NumbersGoOnPastSixDigitsAndANameTakenMeanwhileIsNeverReplaced) {
  load();
  writefile("m.xwi.save999999", mission);
  writefile("m.brf.save999999", briefing);
  for (unsigned char change : {61, 62}) {
    load("m", true, false);
    current.header[2] = change;
    std::string n = change == 61 ? "1000000" : "1000001";
    EXPECT_EQ(emergencysave(current),
              "unsaved changes kept in m.xwi.save" + n + " and m.brf.save" + n);
  }
  EXPECT_EQ(readfile("m.xwi.save1000000")[2], 61);
  EXPECT_EQ(readfile("m.xwi.save1000001")[2], 62);
  EXPECT_EQ(readfile("m.xwi.save999999"), mission);
}

TEST_F(EmergencyTest, TwoEditorsEndingTogetherKeepBothCopies) {
  // Each trial: two children of the same loaded mission, with changes of
  // their own, let go at once.
  for (int trial = 0; trial < 5; ++trial) {
    SCOPED_TRACE(trial);
    load();
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    pid_t kids[2];
    for (int k = 0; k < 2; ++k) {
      std::fflush(nullptr);
      kids[k] = fork();
      if (kids[k] == 0) {
        close(go[1]);
        char c;
        if (read(go[0], &c, 1) != 0) _exit(3);
        current.header[2] = static_cast<unsigned char>(90 + k);
        current.brief[5] = static_cast<char>('a' + k);
        _exit(emergencysave(current).find("unsaved changes kept in") == 0 ? 0 : 1);
      }
    }
    close(go[0]);
    close(go[1]);  // both children read the end of the pipe at once
    for (pid_t kid : kids) {
      int status = 0;
      ASSERT_EQ(waitpid(kid, &status, 0), kid);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::vector<int> kept;
    for (const char* n : {"m.xwi.save", "m.xwi.save1"}) {
      ASSERT_TRUE(fileexists(n)) << n;
      kept.push_back(readfile(n)[2]);
    }
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<int>{90, 91}));
    // Each pair is one editor's: the briefing numbered as its mission file.
    for (const char* n : {"", "1"}) {
      int k = readfile(std::string("m.xwi.save") + n)[2] - 90;
      EXPECT_EQ(readfile(std::string("m.brf.save") + n)[400 + 5], 'a' + k);
    }
  }
}

TEST_F(EmergencyTest, ASoftFileSizeLimitDoesNotCutTheCopies) {
  load();
  current.header[2] = 70;
  current.brief[5] = 'L';
  rlimit old;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  if (old.rlim_max != RLIM_INFINITY) GTEST_SKIP() << "the hard limit is not unlimited here";
  auto oldsig = signal(SIGXFSZ, SIG_IGN);
  rlimit soft = old;
  soft.rlim_cur = 1;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &soft), 0);
  std::string said = emergencysave(current);
  rlimit after;
  getrlimit(RLIMIT_FSIZE, &after);
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldsig);
  EXPECT_EQ(said, keptboth);
  EXPECT_EQ(after.rlim_cur, 1u) << "the user's soft limit is back";
  EXPECT_EQ(readfile("m.xwi.save"), [&] {
    bytes m = mission;
    m[2] = 70;
    return m;
  }());
  EXPECT_EQ(readfile("m.brf.save").size(), briefing.size());
}

TEST_F(EmergencyTest, LongPathsAndDirectoriesAlikeButForSlashesKeepTheirOwnCopies) {
  // p%q and p/q: once their copies' names were alike. The inner directories
  // make the path 300 characters long.
  const std::string deep(120, 'd');
  const std::string dirs[] = {"p%q/" + deep + "/" + deep, "p/q/" + deep + "/" + deep};
  std::string top = std::filesystem::current_path().string();
  std::vector<std::string> said;
  for (const auto& d : dirs) {
    std::filesystem::create_directories(d);
    ASSERT_EQ(chdir(d.c_str()), 0);
    ASSERT_GT(std::filesystem::current_path().string().size(), 264u);
    load();
    current.header[2] = static_cast<unsigned char>(80 + said.size());
    ASSERT_EQ(chmod(".", 0555), 0);
    {
      unprivileged user;
      if (!user.ok) {
        chmod(".", 0700);
        ASSERT_EQ(chdir(top.c_str()), 0);
        GTEST_SKIP() << "cannot act as an unprivileged user";
      }
      said.push_back(emergencysave(current));
    }
    ASSERT_EQ(chmod(".", 0700), 0);
    EXPECT_EQ(said.back().find("unsaved changes kept in " + state.dir() + "/"), 0u) << said.back();
    ASSERT_EQ(chdir(top.c_str()), 0);
  }
  // Each mission finds its own copy and only its own.
  for (size_t k = 0; k < 2; ++k) {
    SCOPED_TRACE(dirs[k]);
    ASSERT_EQ(chdir(dirs[k].c_str()), 0);
    keptcopy c;
    ASSERT_TRUE(newestcopy("m.xwi", c));
    EXPECT_EQ(said[k].find(c.mission), 24u);
    EXPECT_EQ(readfile(c.mission)[2], 80 + k);
    EXPECT_LT(c.mission.size() - state.dir().size(), 100u) << "a name of bounded length";
    ASSERT_EQ(chdir(top.c_str()), 0);
  }
  // A copy whose record names another mission is none of this one's, even
  // under this one's name.
  ASSERT_EQ(chdir(dirs[1].c_str()), 0);
  keptcopy own;
  ASSERT_TRUE(newestcopy("m.xwi", own));
  ASSERT_EQ(chdir(top.c_str()), 0);
  ASSERT_EQ(chdir(dirs[0].c_str()), 0);
  keptcopy other;
  ASSERT_TRUE(newestcopy("m.xwi", other));
  ASSERT_EQ(chdir(top.c_str()), 0);
  std::filesystem::copy_file(other.mission, own.place + "m.xwi.save5");
  std::filesystem::copy_file(other.mission + ".path", own.place + "m.xwi.save5.path");
  ASSERT_EQ(chdir(dirs[1].c_str()), 0);
  keptcopy c;
  ASSERT_TRUE(newestcopy("m.xwi", c));
  EXPECT_EQ(c.mission, own.mission);
  ASSERT_EQ(chdir(top.c_str()), 0);
}

TEST_F(EmergencyTest, AnotherUsersCopyIsNeverTakenForTheUsers) {
  if (geteuid() != 0) GTEST_SKIP() << "a file of another user needs root to make";
  load();
  bytes theirs = mission;
  theirs[2] = 99;
  writefile("m.xwi.save", theirs);
  writefile("m.brf.save", briefing);
  ASSERT_EQ(chown("m.xwi.save", 65534, 65534), 0);
  ASSERT_EQ(chown("m.brf.save", 65534, 65534), 0);
  keptcopy c;
  EXPECT_FALSE(newestcopy("m.xwi", c));
  std::string file;
  EXPECT_FALSE(newercopy("m", file, c));
  // Nor recovered, nor written over: the user's own goes under the next number.
  recovernextload();
  load("m", true, false);
  EXPECT_EQ(current.header[2], mission[2]);
  current.header[2] = 98;
  EXPECT_EQ(emergencysave(current), "unsaved changes kept in m.xwi.save1 and m.brf.save1");
  EXPECT_EQ(readfile("m.xwi.save"), theirs);
}

namespace {

struct signalcase;

struct EmergencyProgramTest : EmergencyTest {
  steppedkeys keys;
  void endsas(const signalcase& c);
  EmergencyProgramTest() { useterminal(&keys); }
  ~EmergencyProgramTest() override { useterminal(&session.keys); }

  // The program on m until a signal ends it, then what the program entry
  // does on that way out.
  std::string run(int sig) {
    keys.then([sig] { leaveonsignal(sig); });
    std::string name = "zandrel", base = "m";
    char* argv[] = {name.data(), base.data()};
    try {
      zandrel::zandrel(session, 2, argv);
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

namespace {

// The notice after the title screen, on one program run: the screen when the
// key after the title is asked for, and the one after the notice's key.
struct noticecase {
  const char* name;
  enum { none, newer, older } copy;
  bool recover;
  std::vector<std::string> shown;  // lines the notice shows; none: no notice
  bool briefinggone = false;       // the briefing's copy kept, the briefing gone since
};

}  // namespace

TEST_F(EmergencyProgramTest, ANewerCopyIsToldAfterTheTitleUntilAKey) {
  const std::string told = "Unsaved changes to m.xwi were kept when the editor was ended:";
  const noticecase cases[] = {
      {"no copy", noticecase::none, false, {}},
      {"a copy older than the file", noticecase::older, false, {}},
      {"a newer copy",
       noticecase::newer,
       false,
       {told, "m.xwi.save", "m.brf.save",
        "To open them in place of the files (a save puts them there), start with",
        "zandrel --recover -- m", "Press a key to go on."}},
      {"a newer copy, the briefing gone since",
       noticecase::newer,
       false,
       {told, "m.xwi.save", "m.brf.save",
        "To open them in place of the files (a save puts them there), start with",
        "zandrel --recover -- m", "Press a key to go on."},
       true},
      {"recovering a newer copy", noticecase::newer, true, {}},
      {"recovering an older copy", noticecase::older, true, {}},
      {"recovering without copies",
       noticecase::none,
       true,
       {"No kept copies of m.xwi to recover: its files are opened.", "Press a key to go on."}},
  };
  bytes changed = mission;
  changed[2] = 44;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& name : dirnames()) unlink(name.c_str());
    writefile("m.xwi", mission);
    if (!c.briefinggone) writefile("m.brf", briefing);
    if (c.copy != noticecase::none) {
      writefile("m.xwi.save", changed);
      writefile("m.brf.save", briefing);
    }
    if (c.copy == noticecase::older) {
      struct timespec hourago[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - 3600, 0}};
      ASSERT_EQ(utimensat(AT_FDCWD, "m.xwi.save", hourago, 0), 0);
    }
    if (c.recover) recovernextload();
    std::string first, after;
    keys.key(' ');
    keys.then([&] { first = screenrows(); });
    if (!c.shown.empty()) {
      keys.key('D');                      // taken by the notice: the Death Star stays as it is
      if (c.briefinggone) keys.key('x');  // past the missing briefing's message
      keys.then([&] { after = screenrows(); });
    }
    keys.key(27);
    keys.key('n');
    std::string name = "zandrel", base = "m";
    char* argv[] = {name.data(), base.data()};
    EXPECT_EQ(zandrel::zandrel(session, 2, argv), 0);
    for (const auto& line : c.shown) EXPECT_NE(first.find(line), std::string::npos) << line;
    if (c.shown.empty()) {
      EXPECT_NE(first.find("Edit Ships"), std::string::npos);  // straight to the main menu
    } else {
      EXPECT_NE(after.find("Edit Ships"), std::string::npos);
      EXPECT_EQ(after.find("Press a key"), std::string::npos);
    }
    EXPECT_EQ(current.header[2], c.recover && c.copy != noticecase::none ? 44 : mission[2]);
    EXPECT_EQ(current.header[8], mission[8]);  // the Death Star
    EXPECT_FALSE(recoverypending());
    if (c.copy == noticecase::newer && !c.recover) {
      // Each line in its place: the copies and the command under what tells of them.
      const std::pair<int, const char*> rows[] = {{3, " Unsaved changes to m.xwi"},
                                                  {5, "   m.xwi.save"},
                                                  {6, "   m.brf.save"},
                                                  {8, " To open them"},
                                                  {10, "   zandrel --recover -- m"},
                                                  {12, " Press a key to go on."}};
      for (auto [row, text] : rows)
        EXPECT_EQ(first.substr(static_cast<size_t>(row - 1) * 81, std::strlen(text)), text) << row;
    }
  }
}

namespace {

// A child process runs the program with its signal handling, and the signal
// comes while the main menu waits for a key after a change; it then takes
// the way out the program entry takes.
struct signalcase {
  int sig;
  const char* name;
  enum { keeps, keepsnothing, crash, goeson } outcome;
  fixture::sender from = fixture::sender::killed;
};

}  // namespace

// The child's end, as the case expects it, with the mission's files as they
// were.
void EmergencyProgramTest::endsas(const signalcase& c) {
  SCOPED_TRACE(c.name);
  for (const auto& name : dirnames()) unlink(name.c_str());
  writefile("m.xwi", mission);
  writefile("m.brf", briefing);
  std::fflush(nullptr);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) runtosignal(c.sig, c.from);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  bool copied = fileexists("m.xwi.save");
  switch (c.outcome) {
    case signalcase::keeps:
    case signalcase::keepsnothing:
      ASSERT_TRUE(WIFSIGNALED(status)) << status;
      EXPECT_EQ(WTERMSIG(status), c.sig);
      EXPECT_TRUE(fileexists(restoredmark));
      EXPECT_EQ(copied, c.outcome == signalcase::keeps);
      if (copied) {
        EXPECT_NE(readfile("m.xwi.save")[8], mission[8]);
      }
      break;
    case signalcase::crash:
      // Ended at once, under the previous handler (a sanitizer's may exit,
      // or abort as it is told to, rather than die by the signal), with the
      // terminal restored first.
      EXPECT_TRUE(WIFSIGNALED(status) ? WTERMSIG(status) == c.sig || WTERMSIG(status) == SIGABRT
                                      : WIFEXITED(status) && WEXITSTATUS(status) != 10 &&
                                            WEXITSTATUS(status) != 20 && WEXITSTATUS(status) != 21)
          << status;
      EXPECT_TRUE(fileexists(restoredmark));
      EXPECT_FALSE(copied);
      break;
    case signalcase::goeson:
      ASSERT_TRUE(WIFEXITED(status)) << status;
      EXPECT_EQ(WEXITSTATUS(status), 10);
      EXPECT_FALSE(fileexists(restoredmark));
      EXPECT_FALSE(copied);
      break;
  }
  EXPECT_EQ(readfile("m.xwi"), mission);
  EXPECT_EQ(readfile("m.brf"), briefing);
}

TEST_F(EmergencyProgramTest, EverySignalThatEndsTheProgramGivesTheTerminalBackAndKeepsChanges) {
  std::vector<signalcase> cases = {
      {SIGHUP, "SIGHUP", signalcase::keeps},       {SIGTERM, "SIGTERM", signalcase::keeps},
      {SIGQUIT, "SIGQUIT", signalcase::keeps},     {SIGUSR1, "SIGUSR1", signalcase::keeps},
      {SIGUSR2, "SIGUSR2", signalcase::keeps},     {SIGPIPE, "SIGPIPE", signalcase::keeps},
      {SIGALRM, "SIGALRM", signalcase::keeps},     {SIGVTALRM, "SIGVTALRM", signalcase::keeps},
      {SIGPROF, "SIGPROF", signalcase::keeps},     {SIGXCPU, "SIGXCPU", signalcase::keeps},
      {SIGSTKFLT, "SIGSTKFLT", signalcase::keeps}, {SIGIO, "SIGIO", signalcase::keeps},
      {SIGPWR, "SIGPWR", signalcase::keeps},       {SIGINT, "SIGINT", signalcase::keepsnothing},
      {SIGSEGV, "SIGSEGV", signalcase::crash},     {SIGBUS, "SIGBUS", signalcase::crash},
      {SIGILL, "SIGILL", signalcase::crash},       {SIGFPE, "SIGFPE", signalcase::crash},
      {SIGABRT, "SIGABRT", signalcase::crash},     {SIGTRAP, "SIGTRAP", signalcase::crash},
      {SIGSYS, "SIGSYS", signalcase::crash},       {SIGWINCH, "SIGWINCH", signalcase::goeson},
      {SIGCHLD, "SIGCHLD", signalcase::goeson},    {SIGURG, "SIGURG", signalcase::goeson},
      {SIGCONT, "SIGCONT", signalcase::goeson},
  };
  std::vector<std::string> rtnames;
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig)
    rtnames.push_back("SIGRTMIN+" + std::to_string(sig - SIGRTMIN));
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig)
    cases.push_back({sig, rtnames[static_cast<size_t>(sig - SIGRTMIN)].c_str(), signalcase::keeps});

  for (const auto& c : cases) endsas(c);
}

// A signal another process sent is no crash and no deliberate interrupt: the
// program is sound and keeps the changes, whichever signal it is. Only the
// program's own (a fault, abort()'s raise) is a crash.
TEST_F(EmergencyProgramTest, SignalsFromAnotherProcessKeepTheChanges) {
  using fixture::sender;
  const signalcase cases[] = {
      {SIGINT, "SIGINT from another", signalcase::keeps, sender::other},
      {SIGABRT, "SIGABRT from another", signalcase::keeps, sender::other},
      {SIGTRAP, "SIGTRAP from another", signalcase::keeps, sender::other},
      {SIGSYS, "SIGSYS from another", signalcase::keeps, sender::other},
      {SIGSEGV, "SIGSEGV from another", signalcase::keeps, sender::other},
      {SIGBUS, "SIGBUS from another", signalcase::keeps, sender::other},
      {SIGILL, "SIGILL from another", signalcase::keeps, sender::other},
      {SIGFPE, "SIGFPE from another", signalcase::keeps, sender::other},
      {SIGTERM, "SIGTERM from another", signalcase::keeps, sender::other},
      {SIGRTMIN, "SIGRTMIN from another", signalcase::keeps, sender::other},
      {SIGWINCH, "SIGWINCH from another", signalcase::goeson, sender::other},
      {SIGABRT, "SIGABRT raised, as abort() does", signalcase::crash, sender::raised},
      {SIGSEGV, "SIGSEGV raised", signalcase::crash, sender::raised},
      {SIGINT, "SIGINT raised", signalcase::keepsnothing, sender::raised},
      {SIGTERM, "SIGTERM raised", signalcase::keeps, sender::raised},
  };
  for (const auto& c : cases) endsas(c);
}

TEST_F(EmergencyProgramTest, TheSuggestedCommandIsOneAShellRunsAsItReads) {
  for (const std::string base : {"-v", "a;id", "it's", "a b", "$(x)"}) {
    SCOPED_TRACE(base);
    for (const auto& name : dirnames()) unlink(name.c_str());
    bytes changed = mission;
    changed[2] = 44;
    writefile(base + ".xwi", mission);
    writefile(base + ".brf", briefing);
    writefile(base + ".xwi.save", changed);
    std::string first;
    keys.key(' ');
    keys.then([&] { first = screenrows(); });
    keys.key('D');
    keys.key(27);
    keys.key('n');
    std::string name = "zandrel", arg = base;
    char* argv[] = {name.data(), arg.data()};
    EXPECT_EQ(zandrel::zandrel(session, 2, argv), 0);
    size_t at = first.find("zandrel --recover");
    ASSERT_NE(at, std::string::npos) << first;
    std::string command = first.substr(at, first.find('\n', at) - at);
    command.erase(command.find_last_not_of(' ') + 1);
    // The shell's words for it, one a line.
    std::string script = "printf '%s\\n' " + command.substr(std::strlen("zandrel ")) + "\n";
    writefile("script", bytes(script.begin(), script.end()));
    ASSERT_EQ(std::system("sh script > words"), 0);
    bytes words = readfile("words");
    EXPECT_EQ(std::string(words.begin(), words.end()), "--recover\n--\n" + base + "\n") << command;
  }
}
