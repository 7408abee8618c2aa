// Saving: the mission file written whole, the briefing file patched without
// changing its length, the question and the messages, and files that cannot
// or must not be written.

#include "screens/savedialog.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/leave.h"
#include "console/scripted.h"
#include "faultinjection.h"
#include "missionfixtures.h"
#include "model/briefing.h"
#include "model/mission.h"
#include "screens/loaddialog.h"
#include "session.h"

using namespace zandrel;
using namespace zandrel::fixture;

namespace {

// Gives each test a scripted session and a scratch directory, and resets the briefing on both
// sides so that no test starts with another's. A test loads a mission, changes the model through
// current, saves, then compares files and screen.
struct SaveTest : ::testing::Test {
  scriptedsession session;
  // A reference, not a copy: what a test changes here is what loadfile filled in and what savefile
  // writes.
  missiondata& current = session.mission;
  scratchdir dir;
  SaveTest() { resetbriefing(current); }
  ~SaveTest() override { resetbriefing(current); }

  // Loads base by start name; the key answers a missing briefing.
  void load(const std::string& base) {
    std::strcpy(session.startfile, base.c_str());
    // The key is queued before the load because a missing briefing waits for one. When the
    // briefing is found the key stays unread, and the loop below drains it so that it cannot
    // answer a later question.
    session.keys.type("x");
    try {
      loadfile(session);
    } catch (const leaving&) {
      ADD_FAILURE() << "the load ended the program";
    }
    while (session.keys.left()) readkey();
    // Clears what the load printed, so the rows a test checks afterwards come from the save alone.
    resetconsole();
  }

  // A mission with a plain briefing, loaded.
  void plain(const std::string& base, int s, int o, unsigned char n = 3) {
    // The briefing's slot count n is independent of the mission's s ship groups; by default it is
    // 3 even when s is 1 or 2.
    writefile(base + ".xwi", missionbytes(s, o));
    writefile(base + ".brf", briefingbytes(n, 400, titlerecord("Plain"), 1002));
    load(base);
  }

  std::string rows() {
    std::string all;
    // The line end after each row keeps a search from matching text that runs from one row into
    // the next.
    for (int row = 1; row <= 25; ++row) all += rowtext(row) + "\n";
    return all;
  }
  bool shows(const std::string& text) { return rows().find(text) != std::string::npos; }
};

// What the save must make of a briefing file: its own bytes with the text
// block and window given, and the craft slots following the ship groups.
bytes expectbriefing(const missiondata& current, bytes e, int s) {
  // Byte 2 holds the slot count n. After 6 leading bytes come two sets of n 6-byte records, then n
  // slots of 64 bytes: with n = 5 the sets start at 6 and 36 and the slots at 66.
  long n = e[2];
  // The file's n may exceed the records the model has; slots from shipslots on keep their old
  // bytes.
  for (long i = 0; i < n && i < shipslots; ++i) {
    const unsigned char* g = current.buf[i];
    // Byte 87 is stored negated modulo 256: 1 becomes 255, and 0 becomes 256, which the cast turns
    // back into 0.
    const unsigned char record[6] = {g[72],  g[73], g[86], static_cast<unsigned char>(256 - g[87]),
                                     g[100], g[101]};
    for (long set0 : {6L, 6 + 6 * n})
      for (int k = 0; k < 6; ++k)
        if (set0 + 6 * i + k < static_cast<long>(e.size())) e[set0 + 6 * i + k] = record[k];
    long at = 6 + 12 * n + 64 * i;
    auto put = [&](long p, unsigned char v) {
      // n may promise more slots than the file has bytes for; such writes are dropped, because a
      // save must not lengthen the file.
      if (p < static_cast<long>(e.size())) e[p] = v;
    };
    // Only the type depends on s. A slot past the last ship group gets type 0 but still takes its
    // other bytes from whatever record the model holds there.
    put(at, i < s ? g[50] : 0);
    put(at + 2, g[52]);
    for (int k = 0; k < 16; ++k) put(at + 8 + k, g[k]);
  }
  return e;
}

// Compares the whole directory, so a temporary file left behind by a save fails the test. Callers
// may give the names in any order.
bool nofilesbut(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return dirnames() == names;
}

}  // namespace

TEST_F(SaveTest, LoadAndSaveRewriteBothFilesByteForByte) {
  // A mission of five ship groups first: its records 4 and 5 stay in their
  // slots under the next mission, which has three.
  writefile("prev.xwi", missionbytes(5, 0, 1, 60));
  load("prev");

  bytes m = missionbytes(3, 2, 0);
  // Bytes 86 and 87 of each ship record, picked to show the negation of 87 for 1 and for 0.
  const unsigned char ys[3][2] = {{0x00, 0x01}, {0x23, 0x01}, {0x10, 0x00}};
  for (int i = 0; i < 3; ++i) {
    m[shipat(i) + 86] = ys[i][0];
    m[shipat(i) + 87] = ys[i][1];
  }
  bytes withtail = m;
  append(withtail, bytes(10, 0xEE));  // bytes after the last group are dropped
  writefile("m.xwi", withtail);

  const long t = 700;
  bytes block = titlerecord("Round trip title, long enough to pass index 32");
  append(block, textstring("Fly to the buoy."));
  append(block, textstring(std::string(150, 'p')));
  // Index within the block of the 1 between two zeros appended next; the save is expected to clear
  // it.
  const long isolated = static_cast<long>(block.size()) + 1;
  append(block, {0, 1, 0});
  bytes b = briefingbytes(5, t, block, 1200);
  // The window starts 205 bytes before the text block, here at 495.
  const long w = t - 205;
  // Each run is a length, 0x99 and that many characters. Placed at w + 30, abcd falls on 34 to 37
  // and xyz on 40 to 42. Those seven bytes are blanked below, while the lengths and the 0x99 bytes
  // stay.
  const bytes chain = {0x20, 0, 4, 0x99, 'a', 'b', 'c', 'd', 3, 0x99, 'x', 'y', 'z', 0};
  std::copy(chain.begin(), chain.end(), b.begin() + w + 30);
  writefile("m.brf", b);

  load("m");
  ASSERT_TRUE(current.briefloaded);
  ASSERT_EQ(current.binfo, t);
  ASSERT_EQ(current.inst, 1);
  ASSERT_EQ(current.page, 1);
  // The text block's last byte is never written back; the one before it is.
  current.brief[current.blen - 1] = 'L';
  current.brief[current.blen - 2] = 'K';

  savefile(current, 0);
  EXPECT_TRUE(shows("          File written."));
  bytes xm = m;
  // A leading 0 is written as 2, and the model's own header byte changes with it.
  xm[0] = 2;
  EXPECT_EQ(readfile("m.xwi"), xm);
  EXPECT_EQ(current.header[0], 2);

  bytes xb = b;
  xb[t + isolated] = 0;  // the isolated 1
  for (long k : {34, 35, 36, 37, 40, 41, 42}) xb[w + k] = 0x20;
  xb[xb.size() - 2] = 'K';
  // Applied after the text and window edits, with s = 3 against n = 5, so slots 3 and 4 are the
  // stale ones.
  xb = expectbriefing(current, xb, 3);
  // The stale slots: type 0, the rest from the records of the mission before.
  EXPECT_EQ(xb[6 + 60 + 64 * 3], 0);
  EXPECT_EQ(xb[6 + 60 + 64 * 4 + 8], 'S');
  EXPECT_EQ(xb[6 + 6 * 3 + 3], static_cast<unsigned char>(256 - current.buf[3][87]));
  bytes got = readfile("m.brf");
  // The size must match before the loop, which indexes both arrays and names the first byte that
  // differs.
  ASSERT_EQ(got.size(), b.size());
  for (size_t k = 0; k < got.size(); ++k) ASSERT_EQ(got[k], xb[k]) << "briefing byte " << k;
  // Only the Y coarse byte turns: 00 01 -> 00 FF, 23 01 -> 23 FF, 10 00 -> 10 00.
  const unsigned char yout[3][2] = {{0x00, 0xFF}, {0x23, 0xFF}, {0x10, 0x00}};
  for (int i = 0; i < 3; ++i)
    for (long set0 : {6L, 36L}) {
      EXPECT_EQ(got[set0 + 6 * i + 2], yout[i][0]) << i;
      EXPECT_EQ(got[set0 + 6 * i + 3], yout[i][1]) << i;
    }

  // A second save changes nothing more.
  savefile(current, 0);
  EXPECT_EQ(readfile("m.xwi"), xm);
  EXPECT_EQ(readfile("m.brf"), got);
  EXPECT_TRUE(nofilesbut({"m.brf", "m.xwi", "prev.xwi"}));
}

TEST_F(SaveTest, MissionFileHoldsTheCountsAsHeldAndTheirRecordsOnly) {
  struct countcase {
    int s, o;
    unsigned char h0, h0after;
  };
  // Only a leading 0 is replaced by 2; 5, 2 and 0xFF go out as they came. The largest case, 20
  // ship groups and 100 of the 70-byte records, makes 206 + 2960 + 7000 = 10166 bytes.
  for (const auto& c : {countcase{0, 0, 0, 2}, countcase{3, 0, 5, 5}, countcase{1, 4, 2, 2},
                        countcase{20, 100, 0xFF, 0xFF}}) {
    SCOPED_TRACE(c.s);
    bytes m = missionbytes(c.s, c.o, c.h0);
    writefile("c.xwi", m);
    load("c");
    savefile(current, 0);
    m[0] = c.h0after;
    bytes got = readfile("c.xwi");
    EXPECT_EQ(got.size(), 206u + 148 * c.s + 70 * c.o);
    EXPECT_EQ(got, m);
    EXPECT_EQ(current.header[0], c.h0after);
  }
}

TEST_F(SaveTest, QuestionTakesOnlyLowerCaseYOrN) {
  plain("q", 1, 0);
  bytes before = readfile("q.xwi");
  // An unsaved change, so that a file equal to before proves nothing was written and 0x99 later
  // proves that it was.
  current.header[3] = 0x99;
  moveto(1, 24);
  outwrite("old text on row 24");

  // Y, N and x are passed over and n ends the question; an empty queue afterwards shows that all
  // four were read.
  session.keys.type("YNxn");
  savefile(current, 1);
  EXPECT_EQ(session.keys.left(), 0u);
  EXPECT_EQ(readfile("q.xwi"), before);
  // The question blanks row 24 before it is put on row 25.
  EXPECT_EQ(rowtext(24), std::string(80, ' '));
  EXPECT_EQ(rowtext(25).substr(0, 17), "  Save changes?  ");
  EXPECT_FALSE(shows("File written."));

  session.keys.type("Yy");
  savefile(current, 1);
  EXPECT_EQ(readfile("q.xwi")[3], 0x99);
  // The accepted key is not echoed; the message follows the question on the same row.
  EXPECT_EQ(rowtext(25).substr(0, 40), "  Save changes?           File written. ");

  resetconsole();
  // With 0 as second argument the save asks nothing and reads no key, so the message starts on row
  // 24.
  savefile(current, 0);
  EXPECT_EQ(rowtext(24).substr(0, 24), "          File written. ");
  EXPECT_EQ(rowtext(25), std::string(80, ' '));
}

TEST_F(SaveTest, MissingBriefingIsReportedAfterTheMissionFileIsWritten) {
  writefile("solo.xwi", missionbytes(2, 0));
  load("solo");
  ASSERT_FALSE(current.briefloaded);
  current.header[5] = 0x42;
  session.keys.type("y");
  savefile(current, 1);
  // The mission is complete on disk before the briefing is looked for, so a missing briefing does
  // not cost the user the change.
  EXPECT_EQ(readfile("solo.xwi")[5], 0x42);
  // The briefing line scrolls the question up a row.
  EXPECT_EQ(rowtext(24).substr(0, 40), "  Save changes?           File written. ");
  EXPECT_EQ(rowtext(25).substr(0, 38), "   Unable to locate mission briefing. ");
}

TEST_F(SaveTest, BriefingOfAnotherMissionIsNeverWritten) {
  // The briefing of b was missing at its load; one that turns up later is
  // not this model's and stays as it is.
  plain("a", 2, 0);
  writefile("b.xwi", missionbytes(1, 0, 1, 30));
  load("b");
  bytes later = briefingbytes(3, 400, titlerecord("Later"), 1002);
  // Created after the load, so briefloaded is still false and the save must go by that rather than
  // by the file's presence.
  writefile("b.brf", later);
  savefile(current, 0);
  EXPECT_EQ(readfile("b.brf"), later);
  EXPECT_TRUE(shows("Unable to locate mission briefing."));

  // A load that failed part-way left a's names: the save goes to a's files.
  plain("a", 2, 0);
  bytes abrief = readfile("a.brf");
  bytes broken = missionbytes(3, 0, 1, 70);
  // The header still counts three ship groups but the data ends before the third, so the load
  // fails after reading two.
  broken.resize(shipat(2));
  writefile("c.xwi", broken);
  bytes cbrief = briefingbytes(3, 400, titlerecord("Cee"), 1002);
  writefile("c.brf", cbrief);
  session.keys.type("fc\rx");  // x: the failure's message stays until a key
  loadfile(session);
  EXPECT_EQ(session.keys.left(), 0u);
  // The failed load must not have moved the model on to c, since savefile takes its target from
  // currentfile.
  ASSERT_STREQ(current.currentfile, "a.xwi");
  savefile(current, 0);
  EXPECT_EQ(readfile("c.xwi"), broken);
  EXPECT_EQ(readfile("c.brf"), cbrief);
  // Equality here also shows that the two groups read from c did not replace a's in the model.
  EXPECT_EQ(readfile("a.xwi"), missionbytes(2, 0));
  EXPECT_EQ(readfile("a.brf"), expectbriefing(current, abrief, 2));
}

TEST_F(SaveTest, SaveBeforeAnyLoadCannotOpenAFile) {
  savefile(current, 0);
  EXPECT_EQ(rowtext(24).substr(0, 46), "Unable to open file: No such file or directory");
  EXPECT_FALSE(shows("File written."));
  // The failed open must not create a file either.
  EXPECT_TRUE(dirnames().empty());
}

TEST_F(SaveTest, CraftSlotsStayInsideTheFileAndTheGroupRecords) {
  struct slotcase {
    const char* name;
    unsigned char n;
    long t, blocklength;
  };
  const slotcase cases[] = {
      {"22 slots: the two beyond the 20 records are left alone", 22, 2000, 1200},
      {"200 slots in a short file", 200, 400, 1002},
      {"N read from a file of 5 bytes", 0, 0, 5},
  };
  writefile("s.xwi", missionbytes(20, 0));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A zero t selects plain filler bytes, so the slot count is whatever byte 2 of the filler
    // happens to be.
    bytes b =
        c.t ? briefingbytes(c.n, c.t, titlerecord("Slots"), c.blocklength) : filler(c.blocklength);
    writefile("s.brf", b);
    load("s");
    ASSERT_TRUE(current.briefloaded);
    savefile(current, 0);
    bytes got = readfile("s.brf");
    ASSERT_EQ(got.size(), b.size());
    EXPECT_EQ(got, expectbriefing(current, b, 20));
    if (c.n == 22) {
      for (long k = 0; k < 12; ++k) {
        // Slot 20 lies 20 * 6 = 120 bytes into a set, and the second set begins 22 * 6 = 132 bytes
        // after the first.
        EXPECT_EQ(got[6 + 120 + k], b[6 + 120 + k]);              // first set, slots 20 and 21
        EXPECT_EQ(got[6 + 132 + 120 + k], b[6 + 132 + 120 + k]);  // second set
      }
      // The 64-byte slots start at 6 + 2 * 132 = 270; these 128 bytes are slots 20 and 21.
      for (long k = 0; k < 128; ++k)
        EXPECT_EQ(got[6 + 264 + 64 * 20 + k], b[6 + 264 + 64 * 20 + k]);
    }
  }
}

TEST_F(SaveTest, TextBlockGoesBackNoFurtherThanItWasRead) {
  // Empty, tiny and window-less briefings come back as they were.
  writefile("t.xwi", missionbytes(0, 0, 2));
  for (long length : {0L, 2L, 3L, 2000L}) {
    SCOPED_TRACE(length);
    bytes b = filler(length);
    // A zero slot count keeps craft data out of the comparison; files of 0 and 2 bytes have no
    // such byte.
    if (length > 2) b[2] = 0;
    writefile("t.brf", b);
    load("t");
    ASSERT_TRUE(current.briefloaded);
    // The window buffer is filled with a visible value, so a save that wrote it by mistake would
    // change the file.
    for (auto& c : current.spaceout) c = 'W';  // no window: nothing of it goes out
    savefile(current, 0);
    EXPECT_EQ(readfile("t.brf"), b);
  }

  // A block longer than the model: its first 5000 bytes go back.
  bytes b = filler(8000);
  b[2] = 0;
  // This pair at 2000 and 2001 makes the load set binfo to 1998, which leaves 6002 bytes of text,
  // more than the model holds.
  b[8000 - 6000] = 0x3E;
  b[8000 - 5999] = 0x41;
  writefile("t.brf", b);
  load("t");
  ASSERT_EQ(current.binfo, 1998);
  ASSERT_TRUE(current.briefcut);
  // Because the block was cut, the model's last byte is not the file's last, and unlike in the
  // round trip it is written back.
  current.brief[briefsize - 1] = 'Z';
  savefile(current, 0);
  bytes got = readfile("t.brf");
  ASSERT_EQ(got.size(), 8000u);
  b[1998 + briefsize - 1] = 'Z';
  EXPECT_EQ(got, b);
}

TEST_F(SaveTest, SymbolicLinksStayAndTheirTargetsTakeTheSave) {
  ASSERT_EQ(mkdir("real", 0755), 0);
  writefile("real/t.xwi", missionbytes(2, 1));
  bytes b = briefingbytes(2, 400, titlerecord("Linked"), 1002);
  writefile("real/t.brf", b);
  ASSERT_EQ(symlink("real/t.xwi", "l.xwi"), 0);
  ASSERT_EQ(symlink("real/t.brf", "l.brf"), 0);
  load("l");
  ASSERT_TRUE(current.briefloaded);
  current.header[9] = 0x5C;
  savefile(current, 0);
  struct stat st;
  // lstat looks at the link itself. A save that renamed a new file over l.xwi would have put a
  // regular file in its place.
  ASSERT_EQ(lstat("l.xwi", &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(lstat("l.brf", &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(readfile("real/t.xwi")[9], 0x5C);
  EXPECT_EQ(readfile("real/t.brf"), expectbriefing(current, b, 2));
  EXPECT_TRUE(nofilesbut({"l.brf", "l.xwi", "real"}));
  // Temporary files could be left beside the target as well as beside the link, so both
  // directories are checked.
  EXPECT_EQ(dirnames("real"), (std::vector<std::string>{"t.brf", "t.xwi"}));
}

TEST_F(SaveTest, PermissionsAndOwnerAreKept) {
  plain("p", 1, 0);
  ASSERT_EQ(chmod("p.xwi", 0640), 0);
  ASSERT_EQ(chmod("p.brf", 0604), 0);
  // Only root may give a file to another owner, so the ownership check runs only then.
  bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chown("p.xwi", 65534, 65534), 0);
  }
  // Called after the modes and owner are changed by hand and before the save, as in the other
  // permission tests.
  seenasnow(current);
  savefile(current, 0);
  ASSERT_TRUE(shows("File written."));
  struct stat st;
  ASSERT_EQ(stat("p.xwi", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  if (root) {
    EXPECT_EQ(st.st_uid, 65534u);
  }
  ASSERT_EQ(stat("p.brf", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
}

TEST_F(SaveTest, FilesTheUserMayNotWriteAreLeftUntouched) {
  plain("r", 2, 0);
  bytes mission = readfile("r.xwi"), briefing = readfile("r.brf");
  current.header[1] = 0x11;
  // With the directory open to all, replacing r.xwi by a rename would succeed despite its 0444
  // mode. The save has to respect the file's own permission.
  ASSERT_EQ(chmod(dir.path.c_str(), 0777), 0);
  ASSERT_EQ(chmod("r.brf", 0666), 0);
  ASSERT_EQ(chmod("r.xwi", 0444), 0);
  seenasnow(current);
  {
    unprivileged user;
    // Without the switch to another user, root would pass the permission checks and the test would
    // prove nothing.
    if (!user.ok) GTEST_SKIP() << "cannot act as an unprivileged user";
    savefile(current, 0);
  }
  EXPECT_EQ(rowtext(24).substr(0, 38), "Unable to open file: Permission denied");
  EXPECT_FALSE(shows("File written."));
  EXPECT_EQ(readfile("r.xwi"), mission);
  EXPECT_EQ(readfile("r.brf"), briefing);

  // A read-only briefing: the mission is saved, the briefing is not found.
  resetconsole();
  ASSERT_EQ(chmod("r.xwi", 0666), 0);
  ASSERT_EQ(chmod("r.brf", 0444), 0);
  seenasnow(current);
  {
    unprivileged user;
    savefile(current, 0);
  }
  EXPECT_EQ(rowtext(24).substr(0, 23), "          File written.");
  // A briefing that may not be written gets the same message as a missing one.
  EXPECT_EQ(rowtext(25).substr(0, 38), "   Unable to locate mission briefing. ");
  EXPECT_EQ(readfile("r.xwi")[1], 0x11);
  EXPECT_EQ(readfile("r.brf"), briefing);
  EXPECT_TRUE(nofilesbut({"r.brf", "r.xwi"}));
}

TEST_F(SaveTest, ReadOnlyDirectoryIsWrittenInPlace) {
  plain("d", 2, 1);
  bytes briefing = readfile("d.brf");
  ASSERT_EQ(chmod("d.xwi", 0666), 0);
  ASSERT_EQ(chmod("d.brf", 0666), 0);
  seenasnow(current);
  // When run as root, the other user is already shut out by 0755; otherwise the tester owns the
  // directory and needs 0555 to lose write access. No new file can then be created beside the old
  // one.
  ASSERT_EQ(chmod(dir.path.c_str(), geteuid() == 0 ? 0755 : 0555), 0);
  current.header[6] = 0x66;
  {
    unprivileged user;
    if (!user.ok) GTEST_SKIP() << "cannot act as an unprivileged user";
    savefile(current, 0);
  }
  // Write permission comes back before the checks, so that the directory's files can be removed
  // again.
  ASSERT_EQ(chmod(dir.path.c_str(), 0700), 0);
  EXPECT_EQ(rowtext(24).substr(0, 24), "          File written. ");
  EXPECT_EQ(readfile("d.xwi")[6], 0x66);
  // Writing in place must still end at the exact length: 206 + 296 + 70 = 572.
  EXPECT_EQ(readfile("d.xwi").size(), 206u + 148 * 2 + 70);
  EXPECT_EQ(readfile("d.brf"), expectbriefing(current, briefing, 2));
  struct stat st;
  ASSERT_EQ(stat("d.xwi", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0666u);
  EXPECT_TRUE(nofilesbut({"d.brf", "d.xwi"}));
}

TEST_F(SaveTest, WriteFailureLeavesTheOldFileWholeAndIsReported) {
  // A file size limit makes the writes fail for root too.
  struct limit {
    rlimit old;
    void (*oldsig)(int);
    explicit limit(rlim_t bytes) {
      getrlimit(RLIMIT_FSIZE, &old);
      // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
      // write fail with the error that the messages show.
      oldsig = signal(SIGXFSZ, SIG_IGN);
      rlimit small = old;
      // Only the soft limit is lowered, so the destructor can raise it again without privileges.
      small.rlim_cur = bytes;
      setrlimit(RLIMIT_FSIZE, &small);
    }
    ~limit() {
      setrlimit(RLIMIT_FSIZE, &old);
      signal(SIGXFSZ, oldsig);
    }
  };

  plain("f", 3, 0);
  bytes mission = readfile("f.xwi"), briefing = readfile("f.brf");
  current.header[7] = 0x77;
  {
    // The mission needs 206 + 3 * 148 = 650 bytes, so a save could write 300 of them before
    // failing. The old file stays whole only if they went elsewhere.
    limit small(300);
    savefile(current, 0);
  }
  EXPECT_EQ(rowtext(24).substr(0, 39), "Unable to write to file: File too large");
  EXPECT_FALSE(shows("File written."));
  EXPECT_EQ(readfile("f.xwi"), mission);
  // After a failed mission write the briefing is left alone, so the two files still match.
  EXPECT_EQ(readfile("f.brf"), briefing);
  EXPECT_TRUE(nofilesbut({"f.brf", "f.xwi"}));

  // The mission file fits, the briefing does not.
  resetconsole();
  // With no ship groups the mission shrinks to 206 bytes, below the limit of 1000, while the
  // briefing stays above it.
  current.ships[0] = 0;
  {
    limit small(1000);
    savefile(current, 0);
  }
  EXPECT_EQ(readfile("f.xwi").size(), 206u);
  // The report's line end scrolls the screen a row.
  EXPECT_EQ(rowtext(23).substr(0, 23), "          File written.");
  EXPECT_EQ(rowtext(24).substr(0, 51), "   Unable to write mission briefing: File too large");
  EXPECT_EQ(readfile("f.brf"), briefing);
  EXPECT_TRUE(nofilesbut({"f.brf", "f.xwi"}));
}
