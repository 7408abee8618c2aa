// What a save finds on disk: files another program changed or replaced since
// the load, links planted in a shared directory, extended attributes and
// ACLs, hidden files left by killed saves, and every step of a save made to
// fail.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/leave.h"
#include "console/scripted.h"
#include "faultinjection.h"
#include "files/files.h"
#include "files/filesstate.h"
#include "missionfixtures.h"
#include "model/briefing.h"
#include "model/mission.h"
#include "screens/loaddialog.h"
#include "screens/savedialog.h"
#include "session.h"

using namespace zandrel;
using namespace zandrel::fixture;

namespace {

// The step of a rewrite to fail: its nth call, with err.
struct stepfault {
  // With no step named, nothing fails. nth counts from 1, seen is the number of matching calls so
  // far, and the default error is the one reported as Input/output error.
  const char* step = nullptr;
  int nth = 0, seen = 0, err = EIO;
};
// The fault hook is handed only the name of a step, so the plan and its count have to live outside
// it.
stepfault planted;

// Counts only calls of the planted step and fails exactly one of them. With {"write", 3} the first
// two writes go through, the third gives the error, and later ones work again, so the save can
// still put the old contents back.
int failplanted(const char* step) {
  if (!planted.step || std::strcmp(step, planted.step) != 0) return 0;
  return ++planted.seen == planted.nth ? planted.err : 0;
}

// The fixture for saves: a test loads a mission, alters the files behind its back, saves, and then
// looks at the disk and the screen.
struct OnDiskTest : ::testing::Test {
  scriptedsession session;
  missiondata& current = session.mission;
  scratchdir dir;
  OnDiskTest() { resetbriefing(current); }
  // The hook and its plan are global. A test that stops early at a failed ASSERT never reaches its
  // own line that unhooks them, so it is done here as well.
  ~OnDiskTest() override {
    thefiles().rewritefault = nullptr;
    planted = stepfault{};
    resetbriefing(current);
  }

  // Loads by the start name. The x is there for a message that may come, such as one about a
  // missing briefing, and is taken out of the script afterwards if nothing asked for it.
  void load(const std::string& base) {
    std::strcpy(session.startfile, base.c_str());
    session.keys.type("x");
    loadfile(session);
    while (session.keys.left()) readkey();
    resetconsole();
  }
  // A mission of s ship groups with a plain briefing, loaded.
  void plain(const std::string& base, int s) {
    // There is always one object group, so a mission of s ship groups fills 206 + 148 * s + 70
    // bytes: 572 for the two that most tests here use.
    writefile(base + ".xwi", missionbytes(s, 1));
    writefile(base + ".brf", briefingbytes(3, 400, titlerecord("Plain"), 1002));
    load(base);
  }
  // Saves; a question asked for which keys gives no answer fails the test.
  void save(const std::string& keys = "") {
    // The keys must match the questions exactly. Too few end in the caught exception and too many
    // are found still waiting, so save() with no keys also asserts that nothing was asked.
    session.keys.type(keys);
    try {
      savefile(current, 0);
    } catch (const leaving&) {
      ADD_FAILURE() << "the save asked more than the keys answer";
    }
    EXPECT_EQ(session.keys.left(), 0u);
  }
  // Every row ends in a line feed, so a search cannot match across the edge of the screen. Text
  // that runs on past a row is therefore not found by shows().
  std::string rows() {
    std::string all;
    for (int row = 1; row <= 25; ++row) all += rowtext(row) + "\n";
    return all;
  }
  bool shows(const std::string& text) { return rows().find(text) != std::string::npos; }
};

// Another program's touch: the same bytes, a later time.
void touchlater(const char* name) {
  // The access time is left alone and the modification time set 100 seconds ahead, far enough to
  // differ even where the file system keeps times coarsely.
  struct timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) + 100, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, name, times, 0), 0);
}

// Sets the modification time back by the given number of seconds, on a link itself rather than on
// what it leads to.
void setage(const char* name, long seconds) {
  struct timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - seconds, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, name, times, AT_SYMLINK_NOFOLLOW), 0);
}

// Another program's rewrite in place at the same size, its modification
// time then put back as it was: only the change time tells.
void rewriteuntimed(const char* name, const bytes& content) {
  // Taken before the write, because its times are what has to be put back afterwards.
  struct stat st;
  ASSERT_EQ(stat(name, &st), 0);
  ASSERT_EQ(content.size(), static_cast<size_t>(st.st_size));
  // Opened without truncating, so the file keeps its inode and its size throughout.
  int fd = open(name, O_WRONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(pwrite(fd, content.data(), content.size(), 0), static_cast<ssize_t>(content.size()));
  close(fd);
  struct timespec times[2] = {st.st_atim, st.st_mtim};
  ASSERT_EQ(utimensat(AT_FDCWD, name, times, 0), 0);
  ASSERT_EQ(stat(name, &st), 0);
  // Makes sure the file system really restored the time down to the nanosecond; otherwise the
  // modification time would give the change away and the case would test nothing new.
  ASSERT_EQ(st.st_mtim.tv_nsec, times[1].tv_nsec);
}

// Gives 0 for a name that cannot be looked up.
ino_t inodeof(const char* name) {
  struct stat st;
  return stat(name, &st) == 0 ? st.st_ino : 0;
}

}  // namespace

TEST_F(OnDiskTest, MissionChangedSinceTheLoadIsOverwrittenOnlyOnYes) {
  // The changes are plain functions, so each case can alter the directory in its own way after the
  // load has recorded the files.
  struct changecase {
    const char* name;
    void (*change)();
    const char* keys;
    bool written;
    const char* question = "  c.xwi has changed since it was loaded. Overwrite? ";
  };
  // In the first script the Y and the x are passed over and only the n answers: a yes has to be a
  // small y. A new file under the old name gets a question of its own, even at the same size.
  const changecase cases[] = {
      {"rewritten at another size, no", [] { writefile("c.xwi", missionbytes(5, 0, 1, 40)); },
       "Yxn", false},
      {"rewritten at another size, yes", [] { writefile("c.xwi", missionbytes(5, 0, 1, 40)); }, "y",
       true},
      {"touched at the same size, no", [] { touchlater("c.xwi"); }, "n", false},
      {"rewritten at the same size with its time put back, no",
       [] { rewriteuntimed("c.xwi", missionbytes(2, 1, 1, 60)); }, "n", false},
      {"replaced by a new file of the same size, yes",
       [] {
         writefile("new", missionbytes(2, 1, 1, 50));
         ASSERT_EQ(rename("new", "c.xwi"), 0);
       },
       "y", true, "  c.xwi is now another file. Overwrite? "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plain("c", 2);
    bytes briefing = readfile("c.brf");
    c.change();
    // Read after the change, since a refused save must leave the other program's bytes and not
    // those that were loaded.
    bytes theirs = readfile("c.xwi");
    // A mark in the mission held in memory. It is written at offset 4 of the file, which shows
    // whose bytes are there.
    current.header[4] = 0x44;
    save(c.keys);
    const std::string question = c.question;
    EXPECT_EQ(rowtext(25).substr(0, question.size()), question);
    if (c.written) {
      EXPECT_TRUE(shows("File written."));
      // Two ship groups as in memory, 572 bytes, even where the other program had left a file of
      // five.
      EXPECT_EQ(readfile("c.xwi").size(), 206u + 148 * 2 + 70);
      EXPECT_EQ(readfile("c.xwi")[4], 0x44);
      EXPECT_NE(readfile("c.brf"), briefing);  // the briefing is saved as ever
      // What was just written is no change: the next save asks nothing.
      resetconsole();
      save();
      EXPECT_FALSE(shows("has changed"));
      EXPECT_TRUE(shows("File written."));
    } else {
      EXPECT_FALSE(shows("File written."));
      EXPECT_EQ(readfile("c.xwi"), theirs);
      // A no to the mission file ends the whole save, so the briefing is not touched either.
      EXPECT_EQ(readfile("c.brf"), briefing);
    }
    // No working file of the save may be left behind, whichever way it was answered.
    EXPECT_EQ(dirnames(), (std::vector<std::string>{"c.brf", "c.xwi"}));
    resetconsole();
  }
}

TEST_F(OnDiskTest, UnchangedFilesAndAGoneMissionFileAskNothing) {
  plain("u", 2);
  save();
  // The second save finds a file that the first one wrote, and must not take it for another
  // program's work.
  save();
  EXPECT_FALSE(shows("has changed"));
  ASSERT_EQ(unlink("u.xwi"), 0);  // nothing of it can be lost: made anew
  resetconsole();
  save();
  EXPECT_FALSE(shows("has changed"));
  EXPECT_EQ(readfile("u.xwi").size(), 206u + 148 * 2 + 70);
}

TEST_F(OnDiskTest, BriefingChangedSinceTheLoadIsNotPatchedAtTheOffsetsRead) {
  struct briefcase {
    const char* name;
    void (*change)();
    const char* keys;
    bool patched;
  };
  // The keys also tell the kinds apart. A briefing of another size, or another file under its
  // name, is left alone without a question, as its texts may lie elsewhere. Only the same file at
  // the same size is worth asking about.
  const briefcase cases[] = {
      {"longer: its text block moved",
       [] { writefile("b.brf", briefingbytes(3, 600, titlerecord("Moved"), 1002)); }, "", false},
      {"another file of the same size",
       [] {
         writefile("new", briefingbytes(2, 400, titlerecord("Other"), 1002));
         ASSERT_EQ(rename("new", "b.brf"), 0);
       },
       "", false},
      {"touched, no", [] { touchlater("b.brf"); }, "n", false},
      {"touched, yes", [] { touchlater("b.brf"); }, "y", true},
      {"rewritten at the same size with its time put back, no",
       [] { rewriteuntimed("b.brf", briefingbytes(3, 400, titlerecord("Other"), 1002)); }, "n",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plain("b", 2);
    c.change();
    bytes theirs = readfile("b.brf");
    current.header[4] = 0x45;
    // Flips one bit in the second letter of the title, so a briefing that was written must differ
    // from the one on disk.
    current.brief[4] ^= 0x01;
    save(c.keys);
    EXPECT_TRUE(shows("          File written."));
    EXPECT_EQ(readfile("b.xwi")[4], 0x45);  // the mission file is written all the same
    if (c.keys[0]) {
      const std::string question = "  b.brf has changed since it was loaded. Overwrite? ";
      EXPECT_EQ(rowtext(25).substr(0, question.size()), question);
      EXPECT_FALSE(shows("not written"));
    } else {
      EXPECT_EQ(rowtext(25).substr(0, 62),
                "   The briefing has changed since it was loaded: not written. ");
    }
    if (c.patched) {
      EXPECT_NE(readfile("b.brf"), theirs);
      // The texts are patched where they stand, so the file keeps its length.
      EXPECT_EQ(readfile("b.brf").size(), theirs.size());
    } else {
      EXPECT_EQ(readfile("b.brf"), theirs);
    }
    resetconsole();
  }
}

// Swaps the mission file for a link between the load and the save. Whether the save is refused by
// an error or by a no, neither the link nor its target may change.
TEST_F(OnDiskTest, LinksPlantedInASharedDirectoryAreNotWrittenThrough) {
  if (geteuid() != 0) GTEST_SKIP() << "links of another user need root to make";
  struct linkcase {
    const char* name;
    mode_t dirmode;
    const char* target;
    uid_t owner;
    const char* keys;
    const char* report;  // or empty: the identity check asks
  };
  // The sticky bit decides between the first and the last case. With it, another user's link is
  // refused outright; without it the link is looked through and the user is asked.
  const linkcase cases[] = {
      {"another user's link in a sticky directory", 01777, "private/victim", 65534, "",
       "Unable to open file: Permission denied"},
      {"the user's own link to nothing", 0755, "nowhere.xwi", 0, "",
       "Unable to open file: No such file or directory"},
      {"a link to another file where links are followed", 0777, "private/victim", 65534, "n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The directory's mode is made ordinary first, because each case sets its own only after the
    // mission has been loaded.
    ASSERT_EQ(chmod(".", 0755), 0);
    ASSERT_EQ(mkdir("private", 0700), 0);
    bytes victim(500, 0x5A);
    writefile("private/victim", victim);
    plain("s", 2);
    ASSERT_EQ(chmod(".", c.dirmode), 0);
    ASSERT_EQ(unlink("s.xwi"), 0);
    ASSERT_EQ(symlink(c.target, "s.xwi"), 0);
    // lchown changes the owner of the link itself, which is what the check goes by; chown would
    // have changed the target.
    ASSERT_EQ(lchown("s.xwi", c.owner, c.owner), 0);
    save(c.keys);
    if (c.report[0]) {
      EXPECT_EQ(rowtext(24).substr(0, std::strlen(c.report)), c.report);
    } else {
      EXPECT_TRUE(shows("s.xwi is now a link to private/victim. Overwrite?"));
    }
    EXPECT_FALSE(shows("File written."));
    EXPECT_EQ(readfile("private/victim"), victim);
    // Creating a file through a dangling link would make the file it points to, so the target's
    // absence shows that this was not done.
    EXPECT_FALSE(fileexists("nowhere.xwi"));
    struct stat st;
    // lstat does not follow the link, so this sees the name itself: a refused save must not have
    // replaced it with a regular file.
    ASSERT_EQ(lstat("s.xwi", &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(chmod(".", 0755), 0);
    for (const char* name : {"private/victim", "s.xwi", "s.brf"}) ASSERT_EQ(unlink(name), 0);
    ASSERT_EQ(rmdir("private"), 0);
    resetconsole();
  }
}

// Runs the same save by both routes. A new file has to be given the attributes; a file written in
// place simply keeps them.
TEST_F(OnDiskTest, ExtendedAttributesAndTheACLAreKept) {
  // user::rw- user:65534:r-- group::r-- mask::r-- other::---, as the kernel stores an ACL.
  const unsigned char acl[] = {2,    0,    0,    0,    1,    0,    6,    0,    0xFF, 0xFF, 0xFF,
                               0xFF, 2,    0,    4,    0,    0xFE, 0xFF, 0,    0,    4,    0,
                               4,    0,    0xFF, 0xFF, 0xFF, 0xFF, 0x10, 0,    4,    0,    0xFF,
                               0xFF, 0xFF, 0xFF, 0x20, 0,    0,    0,    0xFF, 0xFF, 0xFF, 0xFF};
  struct attrcase {
    const char* name;
    bool failcopy;  // a new file cannot take them: written in place
  };
  for (const auto& c : {attrcase{"copied to the new file", false}, attrcase{"in place", true}}) {
    SCOPED_TRACE(c.name);
    plain("x", 2);
    // Not every file system takes these attributes, and where they cannot be set there is nothing
    // to test.
    if (setxattr("x.xwi", "user.origin", "yard 7", 6, 0) != 0 ||
        setxattr("x.xwi", "system.posix_acl_access", acl, sizeof acl, 0) != 0)
      GTEST_SKIP() << "no extended attributes here: " << std::strerror(errno);
    // Setting attributes moves the file's change time, which a save would take for another
    // program's work. The file's state is recorded afresh so that no question comes up.
    seenasnow(current);
    char want[256];
    // Compared later with what the kernel gives back now, rather than with the array above, so
    // that only the save can make a difference.
    ssize_t wantsize = getxattr("x.xwi", "system.posix_acl_access", want, sizeof want);
    ASSERT_GT(wantsize, 0);
    struct stat before;
    ASSERT_EQ(stat("x.xwi", &before), 0);
    if (c.failcopy) {
      // The first attempt to copy an attribute fails, which drives the save to the other route.
      planted = {"xattr", 1};
      thefiles().rewritefault = failplanted;
    }
    current.header[4] = 0x46;
    save();
    thefiles().rewritefault = nullptr;
    ASSERT_TRUE(shows("File written."));
    EXPECT_EQ(readfile("x.xwi")[4], 0x46);
    char got[256];
    ssize_t n = getxattr("x.xwi", "user.origin", got, sizeof got);
    // A missing attribute gives a negative size, which is turned into an empty string here and so
    // fails the comparison instead of overrunning.
    EXPECT_EQ(std::string(got, n > 0 ? static_cast<size_t>(n) : 0), "yard 7");
    n = getxattr("x.xwi", "system.posix_acl_access", got, sizeof got);
    ASSERT_EQ(n, wantsize);
    EXPECT_EQ(std::memcmp(got, want, static_cast<size_t>(n)), 0);
    struct stat after;
    ASSERT_EQ(stat("x.xwi", &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    // The inode shows the route that was taken: the same one when written in place, a different
    // one when a new file took over the name.
    EXPECT_EQ(after.st_ino == before.st_ino, c.failcopy);
    EXPECT_EQ(dirnames(), (std::vector<std::string>{"x.brf", "x.xwi"}));
    resetconsole();
  }
}

TEST_F(OnDiskTest, HiddenFilesOfKilledSavesGoWithTheNextSave) {
  struct leftcase {
    const char* name;
    long age;
    bool dir, other, removed;
  };
  // What goes is a regular file of the user's own, not recent, named with a dot, the mission or
  // briefing file's name, another dot and six letters or digits. Each other row breaks one of
  // these conditions; ab-d_f, for one, has the right length but the wrong characters.
  const leftcase cases[] = {
      {".k.xwi.Ab3dE9", 120, false, false, true},      {".k.brf.Bb2222", 3600, false, false, true},
      {".k.xwi.Zz0000", 5, false, false, false},   // a save going on now
      {".k.xwi.Qq1111", 120, false, true, false},  // another user's
      {".k.xwi.Dd4444", 120, true, false, false},  // not a file
      {".k.xwi.toolong1", 120, false, false, false},   {".k.xwi.ab-d_f", 120, false, false, false},
      {".other.xwi.Cc3333", 120, false, false, false}, {"k.xwi.Ee5555", 120, false, false, false},
  };
  bool root = geteuid() == 0;
  plain("k", 2);
  std::vector<std::string> kept = {"k.brf", "k.xwi"};
  for (const auto& c : cases) {
    // Giving a file to another user needs root, so without it this case is neither made nor
    // expected.
    if (c.other && !root) continue;
    if (c.dir) {
      ASSERT_EQ(mkdir(c.name, 0700), 0);
    } else {
      writefile(c.name, bytes(30, 1));
    }
    if (c.other) {
      ASSERT_EQ(chown(c.name, 65534, 65534), 0);
    }
    // Comes last, because writing the file would set its time to now again.
    setage(c.name, c.age);
    if (!c.removed) kept.push_back(c.name);
  }
  save();
  EXPECT_TRUE(shows("File written."));
  // Put into sorted order to be compared with the directory's names.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(dirnames(), kept);
}

// Fails one step at a time on both routes. Files with a second hard link are written in place and
// the others by way of a new file that is renamed, so each route has steps of its own.
TEST_F(OnDiskTest, EveryStepOfASaveThatFailsIsReportedAndLosesNothing) {
  struct stepcase {
    bool hardlinks;
    const char* step;
    int nth;  // the mission file's steps come first, then the briefing's
    bool briefing;
  };
  // The number picks the file as well as the call: sync 1 belongs to the mission and sync 2 to the
  // briefing. In place, writes 2 and 3 are both the briefing's, so the last of them fails when
  // part of it has already been changed.
  const stepcase cases[] = {
      {false, "sync", 1, false}, {false, "rename", 1, false}, {false, "rename", 2, true},
      {false, "sync", 2, true},  {true, "write", 1, false},   {true, "truncate", 1, false},
      {true, "sync", 1, false},  {true, "write", 2, true},    {true, "write", 3, true},
      {true, "sync", 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.hardlinks ? "in place, " : "beside, ") + c.step + " " +
                 std::to_string(c.nth));
    writefile("f.xwi", missionbytes(3, 1));
    writefile("f.brf", briefingbytes(3, 400, titlerecord("Steps"), 1002));
    if (c.hardlinks) {
      ASSERT_EQ(link("f.xwi", "k.xwi"), 0);
      ASSERT_EQ(link("f.brf", "k.brf"), 0);
    }
    bytes mission = readfile("f.xwi"), briefing = readfile("f.brf");
    load("f");
    // From 3 ship groups to 1 the file shrinks from 720 bytes to 424. A failure after the shorter
    // contents are written, as at truncate, must bring back all 720.
    current.ships[0] = 1;  // shorter: the old tail must go, or come back
    current.brief[4] ^= 0x01;
    // Assigning the whole plan also sets its count of calls back to zero and the error to the
    // default.
    planted = {c.step, c.nth};
    thefiles().rewritefault = failplanted;
    save();
    thefiles().rewritefault = nullptr;
    if (c.briefing) {
      EXPECT_TRUE(shows("File written."));
      EXPECT_TRUE(shows("   Unable to write mission briefing: Input/output error"));
      // The mission was finished before the briefing failed, so it stands in its new, shorter form
      // while the briefing is as it was.
      EXPECT_EQ(readfile("f.xwi").size(), 206u + 148 + 70);
    } else {
      EXPECT_EQ(rowtext(24).substr(0, 43), "Unable to write to file: Input/output error");
      EXPECT_FALSE(shows("File written."));
      EXPECT_EQ(readfile("f.xwi"), mission);
    }
    EXPECT_EQ(readfile("f.brf"), briefing);
    if (c.hardlinks) {
      // Both names must still show the same contents, which would not hold if a new file had been
      // renamed over one of them.
      EXPECT_EQ(readfile("k.xwi"), readfile("f.xwi"));
      EXPECT_EQ(readfile("k.brf"), briefing);
    }
    std::vector<std::string> names = {"f.brf", "f.xwi"};
    if (c.hardlinks) names = {"f.brf", "f.xwi", "k.brf", "k.xwi"};
    EXPECT_EQ(dirnames(), names);

    // The files as put back are no change of another program's: the next
    // save asks nothing and writes both.
    resetconsole();
    save();
    EXPECT_TRUE(shows("File written."));
    EXPECT_FALSE(shows("Unable"));
    EXPECT_EQ(readfile("f.xwi").size(), 206u + 148 + 70);
    EXPECT_NE(readfile("f.brf"), briefing);
    // The directory is cleared, as the next case makes its hard links anew and link() fails on a
    // name that exists.
    for (const auto& name : names) ASSERT_EQ(unlink(name.c_str()), 0);
    resetconsole();
  }
}

TEST_F(OnDiskTest, ShorterMissionLeavesNoOldTailOnEitherRoute) {
  for (bool hardlinks : {false, true}) {
    SCOPED_TRACE(hardlinks ? "in place" : "beside");
    plain("t", 3);
    if (hardlinks) {
      ASSERT_EQ(link("t.xwi", "other.xwi"), 0);
      // Adding a link changes the file's change time, so its state has to be recorded again, or
      // the save would stop to ask.
      seenasnow(current);
    }
    ino_t inode = inodeof("t.xwi");
    current.ships[0] = 1;  // two groups deleted
    save();
    ASSERT_TRUE(shows("File written."));
    bytes want = missionbytes(3, 1);
    // Groups 1 and 2 are cut out of the expected bytes, so the object group follows directly after
    // group 0, and the count at 202 is set to match.
    want.erase(want.begin() + shipat(1), want.begin() + shipat(3));
    want[202] = 1;
    EXPECT_EQ(readfile("t.xwi"), want);
    if (hardlinks) {
      // The same inode as before shows that the file was written in place, and so its other name
      // shows the new contents too.
      EXPECT_EQ(inodeof("t.xwi"), inode);
      EXPECT_EQ(readfile("other.xwi"), want);
      ASSERT_EQ(unlink("other.xwi"), 0);
    }
    resetconsole();
  }
}

namespace {

// Another program's rewrite made while a save is under way: at the save's
// nth sync, after its new content was written and before it is put in place.
const char* changedname = nullptr;
// Kept at the size of the file it goes into, since the rewrite does not cut the file to length.
bytes changedto;
// The sync at which to strike, counted from 1, and the syncs seen so far. Both are set anew for
// each case.
int changeat = 0, syncs = 0;

// Uses the fault hook only as a moment to act. It returns 0 every time, so to the save no step of
// its own has failed.
int changewhilesaving(const char* step) {
  if (std::strcmp(step, "sync") == 0 && ++syncs == changeat) {
    int fd = open(changedname, O_WRONLY);
    if (fd >= 0) {
      // The result is tested only because the library may warn when it is ignored. A write that
      // failed would show later, when the file is compared with changedto.
      if (pwrite(fd, changedto.data(), changedto.size(), 0) < 0) {}
      close(fd);
    }
  }
  return 0;
}

}  // namespace

// When the save begins the files are as loaded, so nothing is asked at that point. The question
// can only come from a second check made after the new contents are ready.
TEST_F(OnDiskTest, AChangeMadeWhileTheSaveWritesIsRefusedAtTheRename) {
  struct duringcase {
    const char* name;
    const char* file;
    int sync;  // the mission file's sync comes first, then the briefing's
    const char* question;
  };
  const duringcase cases[] = {
      {"the mission file", "w.xwi", 1, "  w.xwi has changed since it was loaded. Overwrite? "},
      {"the briefing", "w.brf", 2, "  w.brf has changed since it was loaded. Overwrite? "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plain("w", 2);
    bytes old = readfile(c.file);
    changedname = c.file;
    changedto = old;
    // Takes the file's own bytes with one of them altered, so neither the size nor the inode gives
    // the change away.
    changedto[3] ^= 0x55;  // the same size: only the time and the bytes tell
    changeat = c.sync;
    syncs = 0;
    thefiles().rewritefault = changewhilesaving;
    current.header[4] = 0x47;
    current.brief[4] ^= 0x01;
    save("n");
    thefiles().rewritefault = nullptr;
    EXPECT_EQ(rowtext(25).substr(0, std::strlen(c.question)), c.question);
    EXPECT_EQ(readfile(c.file), changedto);  // the other program's bytes stay
    // After the no, the new file that had already been written must be gone as well.
    EXPECT_EQ(dirnames(), (std::vector<std::string>{"w.brf", "w.xwi"}));
    resetconsole();
  }
}

// The yes covers the name in the mission's directory and not the file it has come to lead to. The
// name gets a new file, and the other file keeps its bytes.
TEST_F(OnDiskTest, YesToANameThatHoldsAnotherFileReplacesTheNameItself) {
  struct namecase {
    const char* name;
    void (*make)();  // c.xwi made to hold another file
    const char* question;
  };
  // In the first case c.xwi is a link to the target, in the second a hard link, which nothing but
  // its inode tells apart from an ordinary file.
  const namecase cases[] = {
      {"a link to another file",
       [] {
         ASSERT_EQ(unlink("c.xwi"), 0);
         ASSERT_EQ(symlink("elsewhere/target.xwi", "c.xwi"), 0);
       },
       "  c.xwi is now a link to elsewhere/target.xwi. Overwrite? "},
      {"a second name of another file",
       [] {
         ASSERT_EQ(unlink("c.xwi"), 0);
         ASSERT_EQ(link("elsewhere/target.xwi", "c.xwi"), 0);
       },
       "  c.xwi is now another file. Overwrite? "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(mkdir("elsewhere", 0700), 0);
    const bytes target = missionbytes(4, 2, 1, 70);
    writefile("elsewhere/target.xwi", target);
    plain("c", 2);
    c.make();
    current.header[4] = 0x48;
    save("y");
    // With the link's question, 58 characters, and the 23 of the report, the text is 81 long and
    // its last character falls onto the next row. Taking out the line feeds joins it again.
    std::string flat = rows();  // the question and what follows it run on past a row
    flat.erase(std::remove(flat.begin(), flat.end(), '\n'), flat.end());
    EXPECT_NE(flat.find(std::string(c.question) + "          File written."), std::string::npos)
        << rows();
    EXPECT_EQ(readfile("elsewhere/target.xwi"), target);  // never written into
    struct stat st, other;
    ASSERT_EQ(lstat("c.xwi", &st), 0);
    ASSERT_EQ(stat("elsewhere/target.xwi", &other), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_NE(st.st_ino, other.st_ino);
    // Back to a single name: in the hard link case the save took c.xwi away from the target
    // instead of writing through it.
    EXPECT_EQ(other.st_nlink, 1u);
    EXPECT_EQ(readfile("c.xwi").size(), 206u + 148 * 2 + 70);
    EXPECT_EQ(readfile("c.xwi")[4], 0x48);
    // The name now holds what was written: the next save asks nothing.
    resetconsole();
    save();
    EXPECT_FALSE(shows("Overwrite?"));
    EXPECT_TRUE(shows("File written."));
    // Everything is removed so that the next case can make the same directory again.
    for (const char* name : {"elsewhere/target.xwi", "c.xwi", "c.brf"}) unlink(name);
    ASSERT_EQ(rmdir("elsewhere"), 0);
    resetconsole();
  }
}
