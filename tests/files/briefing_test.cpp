// Reading a briefing file: the search for the text block, the scan for flight
// instructions and background pages, the blank window, and a missing file.

#include "model/briefing.h"
#include "screens/loaddialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/leave.h"
#include "console/scripted.h"
#include "missionfixtures.h"
#include "model/mission.h"
#include "session.h"

using namespace zandrel;
using namespace zandrel::fixture;

namespace {

// Each test gets a scripted session, whose mission is the model under test, and a scratch
// directory for its files. `current` is a reference into `session`, so `session` has to be
// declared before it. The briefing is reset on both sides of a test, so none starts from what
// another one loaded.
struct BriefingTest : ::testing::Test {
  scriptedsession session;
  missiondata& current = session.mission;
  scratchdir dir;
  BriefingTest() { resetbriefing(current); }
  ~BriefingTest() override { resetbriefing(current); }

  // Takes the way a real load takes: the bytes go to disk, the model is given the file's name, and
  // the loader reads it back. Calling it again replaces the file, so one test can run many cases.
  void read(const bytes& file) {
    writefile("m.brf", file);
    std::strcpy(current.brieffile, "m.brf");
    loadbriefing(current);
  }

  // A text block held in memory only, for the scan: filler with no 0 or 1.
  void block(long length) {
    // Only `blen` follows the requested length; the whole array is refilled, which wipes the bytes
    // an earlier case planted. The counts of texts found are left alone, so the scan itself has to
    // start them from zero.
    current.blen = length;
    for (long i = 0; i < briefsize; ++i) current.brief[i] = fill(i);
  }
};

// A file of `length` filler bytes with title markers (0x3E, second) placed
// the given distances before its end.
bytes withmarkers(long length, std::vector<long> distances, unsigned char second = 0x41) {
  // A distance d puts the pair at length - d and the byte after it, so d must lie between 2 and
  // the length. For 2000 bytes and d = 1000 these are offsets 1000 and 1001.
  bytes b = filler(length);
  for (long d : distances) {
    b[length - d] = 0x3E;
    b[length - d + 1] = second;
  }
  return b;
}

}  // namespace

TEST_F(BriefingTest, TextBlockStartsTwoBytesBeforeTheNearestExaminedMarker) {
  struct searchcase {
    const char* name;
    long length;
    std::vector<long> markers;
    unsigned char second;
    long t;
  };
  // A marker at distance d gives T = L - d - 2, so 2000 bytes and 1000 give 998. The search starts
  // at distance 1000 and goes back two bytes at a time, which is why 998 and 1001 are passed over.
  // Without a marker it stops at 100 for an even L and 99 for an odd one. T = 38998 in the last
  // case is more than a signed 16-bit offset can hold.
  const searchcase cases[] = {
      {"a marker 1000 before the end is the first examined", 2000, {1000}, 0x41, 998},
      {"1002 before the end", 2000, {1002}, 0x41, 996},
      {"998 before the end is not examined: the search runs out", 2000, {998}, 0x41, 100},
      {"an odd distance is not examined", 2000, {1001}, 0x41, 100},
      {"'>' followed by 2 is no marker", 2000, {1000}, 0x02, 100},
      {"'>' followed by 3 is one", 2000, {1000}, 0x03, 998},
      {"the nearer of two markers wins", 3000, {1200, 1000}, 0x41, 1998},
      {"a marker further back is found", 3000, {1600}, 0x41, 1398},
      {"L of 1100 examines nothing: T = L - 4", 1100, {1000}, 0x41, 1096},
      {"L of 1101 examines 1000 bytes before the end", 1101, {1000}, 0x41, 99},
      {"L of 1101 without a marker", 1101, {}, 0x41, 99},
      {"a file beyond 16-bit offsets", 40000, {1000}, 0x41, 38998},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bytes file = withmarkers(c.length, c.markers, c.second);
    read(file);
    EXPECT_TRUE(current.briefloaded);
    EXPECT_EQ(current.binfo, c.t);
    EXPECT_EQ(current.bstart, c.t);
    // The text block runs from T to the end of the file; in all these cases it fits in the model,
    // so nothing is cut.
    EXPECT_EQ(current.blen, c.length - c.t);
    EXPECT_FALSE(current.briefcut);
    // The byte at offset 2 of the file is the number of craft entries.
    EXPECT_EQ(current.bships[0], file[2]);
    EXPECT_TRUE(std::equal(current.brief, current.brief + current.blen, file.begin() + c.t));
  }
}

// The search reads long files a block at a time from the end: markers far
// back, and ones on either side of where one block ends, are found as in a
// short file.
TEST_F(BriefingTest, SearchFindsMarkersFarBackInLongFiles) {
  struct farcase {
    const char* name;
    long length;
    std::vector<long> markers;
    long t;
  };
  // The first two distances are neighbouring steps of the search, 66534 and 66536, one on each
  // side of a block boundary. A pair lost or read twice where blocks meet would show here. The
  // fourth is the last step before the search gives up: 200000 - 199898 - 2 = 100, the same T as
  // finding nothing.
  const farcase cases[] = {
      {"the last pair of the first block", 200000, {66534}, 200000 - 66534 - 2},
      {"the first pair of the next block", 200000, {66536}, 200000 - 66536 - 2},
      {"several blocks back", 300000, {250000}, 49998},
      {"the last pair examined, near the start", 200000, {199898}, 100},
      {"none: the search runs out near the start", 200001, {}, 99},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bytes file = withmarkers(c.length, c.markers);
    read(file);
    EXPECT_EQ(current.binfo, c.t);
    // Most of these blocks are far longer than the model's array, so the length held is capped at
    // `briefsize`.
    EXPECT_EQ(current.blen, std::min<long>(c.length - c.t, briefsize));
    EXPECT_TRUE(std::equal(current.brief, current.brief + current.blen, file.begin() + c.t));
  }
}

// A huge briefing without a title record is searched through in moments, not
// two bytes per read for minutes while no key can stop it.
TEST_F(BriefingTest, HugeFileWithoutATitleIsSearchedQuickly) {
  // 64 MiB. Extending an empty file with ftruncate avoids building that many bytes in memory,
  // which `read` would need.
  const long length = 64L << 20;
  std::FILE* f = std::fopen("m.brf", "wb");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(ftruncate(fileno(f), length), 0);  // holes read back as zeros
  std::fclose(f);
  std::strcpy(current.brieffile, "m.brf");
  auto began = std::chrono::steady_clock::now();
  loadbriefing(current);
  auto took = std::chrono::steady_clock::now() - began;
  EXPECT_TRUE(current.briefloaded);
  EXPECT_EQ(current.binfo, 100);
  // The bound is generous so that a slow machine passes, yet far below the minutes that a read for
  // every two bytes would take. The steady clock is not affected by changes to the system time.
  EXPECT_LT(took, std::chrono::seconds(20));
}

TEST_F(BriefingTest, TextBlockLongerThanTheModelIsHeldAsFarAsItFits) {
  // T is 8000 - 6000 - 2 = 1998, which leaves 6002 bytes of text, more than the model holds.
  // `briefcut` records that the file has more than was kept.
  bytes file = withmarkers(8000, {6000});
  read(file);
  EXPECT_EQ(current.binfo, 1998);
  EXPECT_EQ(current.blen, briefsize);
  EXPECT_TRUE(current.briefcut);
  EXPECT_TRUE(std::equal(current.brief, current.brief + briefsize, file.begin() + 1998));
}

TEST_F(BriefingTest, TinyFilesHaveNoCraftEntriesAndNothingBeforeTheirStart) {
  struct tinycase {
    long length;
    int n;
    long blen;
  };
  // Under 4 bytes the text block would start before the file: it is all of it.
  const tinycase cases[] = {{0, 0, 0}, {2, 0, 2}, {3, 0x82, 3}, {5, 0x82, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    current.bships[0] = 9;  // the mission before had craft entries
    // Values left from an earlier mission: a loader that merely skipped what the file lacks would
    // leave them in place and fail the checks below.
    for (auto& b : current.spaceout) b = 0x55;
    read(filler(c.length));
    EXPECT_EQ(current.bships[0], c.n);
    EXPECT_GE(current.binfo, 0);
    EXPECT_EQ(current.blen, c.blen);
    EXPECT_EQ(current.inst + current.page, 0);
    for (unsigned char b : current.spaceout)
      ASSERT_EQ(b, 0) << "a window read from before the file";
  }
}

TEST_F(BriefingTest, WindowIsTheTwoHundredBytesEndingFiveBeforeTheTextBlock) {
  bytes file = withmarkers(2000, {1000});  // T = 998
  read(file);
  // With T = 998 the window covers offsets 793 to 992.
  EXPECT_TRUE(
      std::equal(current.spaceout, current.spaceout + windowsize, file.begin() + 998 - 205));

  // A text block at 100: there is no room for a window.
  for (auto& b : current.spaceout) b = 0x55;
  // Without a marker T is 100, so the window would have to start at -105. It must come out as
  // zeros, not as the 0x55 set above.
  read(withmarkers(2000, {}));
  ASSERT_EQ(current.binfo, 100);
  for (unsigned char b : current.spaceout) ASSERT_EQ(b, 0);
}

// The scan looks at a byte together with its two neighbours: the byte before it is the low half of
// a length, the byte itself the high half, and the byte after it the first byte of text. High byte
// 0 means an instruction up to length 110 and a page from 111; high byte 1 means a page from
// length 259, since 2 + 256 = 258 is refused. A 1 is cleared when both neighbours are below 2.
TEST_F(BriefingTest, ScanFindsInstructionsAndPagesByTheirLengthBytes) {
  struct scancase {
    const char* name;
    unsigned char before, at, after;
    int inst, page;
    unsigned char atafter;  // brief[i] after the scan
  };
  const scancase cases[] = {
      {"5, 0, 65: an instruction", 5, 0, 65, 1, 0, 0},
      {"110, 0, 3: the longest instruction", 110, 0, 3, 1, 0, 0},
      {"120, 0, 84: a page", 120, 0, 84, 0, 1, 0},
      {"111, 0, 3: the shortest page of high byte 0", 111, 0, 3, 0, 1, 0},
      {"20, 1, 120: a page of high byte 1", 20, 1, 120, 0, 1, 1},
      {"2, 0, 65: the length must be above 2", 2, 0, 65, 0, 0, 0},
      {"5, 0, 2: the first text byte must be above 2", 5, 0, 2, 0, 0, 0},
      {"2, 1, 65: no page below length 259", 2, 1, 65, 0, 0, 1},
      {"0, 1, 0: an isolated 1 is cleared", 0, 1, 0, 0, 0, 0},
      {"1, 1, 1: cleared too", 1, 1, 1, 0, 0, 0},
      {"0, 1, 2: not isolated", 0, 1, 2, 0, 0, 1},
      {"200, 0, 255: bytes are unsigned", 200, 0, 255, 0, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The block is refilled first, since that would overwrite the three planted bytes. Index 50 is
    // well inside the range the scan covers.
    block(100);
    current.brief[49] = c.before;
    current.brief[50] = c.at;
    current.brief[51] = c.after;
    scanbriefing(current);
    EXPECT_EQ(current.inst, c.inst);
    EXPECT_EQ(current.page, c.page);
    if (c.inst) {
      // The recorded index is that of the text itself, just after its two length bytes at 49 and
      // 50.
      EXPECT_EQ(current.flight[0], 51);
    }
    if (c.page) {
      EXPECT_EQ(current.story[0], 51);
    }
    EXPECT_EQ(current.brief[50], c.atafter);
  }
  // The page is 20 + 256 = 276 bytes long and starts at 51, so it ends at 327. In the block of 100
  // used above, its length would have been cut to what the block holds.
  block(400);
  current.brief[49] = 20;
  current.brief[50] = 1;
  current.brief[51] = 120;
  scanbriefing(current);
  EXPECT_EQ(storylength(current, 0), 276);
}

TEST_F(BriefingTest, ScanRunsFromIndex32WhileFourBytesRemain) {
  struct edgecase {
    long i;
    bool found;
  };
  for (const auto& c :
       {edgecase{31, false}, edgecase{32, true}, edgecase{95, true}, edgecase{96, false}}) {
    SCOPED_TRACE(c.i);
    block(100);
    current.brief[c.i - 1] = 5;
    current.brief[c.i] = 0;
    current.brief[c.i + 1] = 65;
    scanbriefing(current);
    EXPECT_EQ(current.inst, c.found ? 1 : 0);
  }
}

TEST_F(BriefingTest, AtMostTenOfEachAreRecordedAndTheScanGoesOn) {
  block(400);
  // Twelve of each are planted, two more than the model has room for. A length of 5 makes an
  // instruction and 150 a page, and the filler after each pair serves as the first text byte.
  for (int k = 0; k < 12; ++k) {
    current.brief[40 + 10 * k] = 5;  // instructions at 42, 52, ...
    current.brief[41 + 10 * k] = 0;
    current.brief[200 + 10 * k] = 150;  // pages at 202, 212, ...
    current.brief[201 + 10 * k] = 0;
  }
  current.brief[360] = 0;  // an isolated 1 after them all
  current.brief[361] = 1;
  current.brief[362] = 0;
  scanbriefing(current);
  ASSERT_EQ(current.inst, maxtexts);
  ASSERT_EQ(current.page, maxtexts);
  for (int k = 0; k < maxtexts; ++k) {
    EXPECT_EQ(current.flight[k], 42 + 10 * k);
    EXPECT_EQ(current.story[k], 202 + 10 * k);
  }
  // The 1 lies beyond every planted text, so clearing it shows that full lists do not stop the
  // scan.
  EXPECT_EQ(current.brief[361], 0);
}

TEST_F(BriefingTest, TextLengthsAreBoundedToTheTextBlock) {
  block(300);
  current.brief[0] = 12;
  // The title's length byte counts itself, so 12 means 11 characters; 0 and 1 both give an empty
  // title, never a negative length.
  EXPECT_EQ(titlelength(current), 11);
  current.brief[0] = 0;
  EXPECT_EQ(titlelength(current), 0);
  current.brief[0] = 1;
  EXPECT_EQ(titlelength(current), 0);
  current.blen = 50;
  current.brief[0] = 200;
  // The stored 200 is cut to the block: 50 bytes allow a title of 47.
  EXPECT_EQ(titlelength(current), 47);

  current.blen = 300;
  current.inst = 2;
  current.flight[0] = 100;
  // Only the byte two before the text is set; index 99 still holds filler, so an instruction's
  // length comes from that single byte. A page's length uses both bytes, 0xF4 + 256 = 500, and is
  // then cut to the 50 bytes left after index 250.
  current.brief[98] = 40;
  current.flight[1] = 290;
  current.brief[288] = 100;  // runs 90 bytes past the block
  current.page = 1;
  current.story[0] = 250;
  current.brief[248] = 0xF4;  // 500
  current.brief[249] = 1;
  EXPECT_EQ(flightlength(current, 0), 40);
  EXPECT_EQ(flightlength(current, 1), 10);
  EXPECT_EQ(storylength(current, 0), 50);
  EXPECT_EQ(flightlength(current, 2), 0);  // not found
  EXPECT_EQ(storylength(current, -1), 0);
}

TEST_F(BriefingTest, WindowChainTextsBecomeBlanks) {
  struct windowcase {
    const char* name;
    std::vector<std::pair<int, std::vector<unsigned char>>> put;  // bytes at an index
    std::vector<int> blanked;                                     // indexes now 0x20
  };
  // A start is 0x20, 0 and a length above 2; one byte is skipped, and the text follows. In the
  // first case the length 3 is at 12 and its text at 14 to 16, the next length 2 is at 17 with its
  // text at 19 and 20, and the 0 at 21 ends the chain, so the f after it stays. In the case with
  // 0x20 as a length, 32 bytes from 19 to 50 are blanked and the 0 at 51 ends the chain.
  const windowcase cases[] = {
      {"a chain of two strings ends at a zero length",
       {{10, {0x20, 0, 3, 0x99, 'a', 'b', 'c', 2, 0x99, 'd', 'e', 0, 'f'}}},
       {14, 15, 16, 19, 20}},
      {"the later of two starts counts",
       {{10, {0x20, 0, 3, 0x99, 'a', 'b', 'c', 0}},
        {50, {0x20, 0, 4, 0x99, 'w', 'x', 'y', 'z', 0}}},
       {54, 55, 56, 57}},
      {"a chain that runs past the window stops at its end",
       {{190, {0x20, 0, 40, 0x99, 'a'}}},
       {194, 195, 196, 197, 198, 199}},
      {"a length byte of 2 starts nothing", {{10, {0x20, 0, 2, 0x99, 'a', 'b'}}}, {}},
      // Blanked, a text that ends the chain ends in 0x20 before the zero
      // length: with a byte above 2 after it that is no start of its own.
      {"a start at the end of the chain before it counts for nothing",
       {{10, {0x20, 0, 3, 0x99, 'a', 'b', ' ', 0}}},
       {14, 15, 16}},
      {"nor does a length byte of 0x20 followed by a zero inside it",
       {{10, {0x20, 0, 3, 0x99, 'a', 'b', 'c', 0x20, 0, 'd'}}, {51, {0}}},
       {14, 15, 16, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33,
        34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50}},
      {"the last place a start can be", {{197, {0x20, 0, 9}}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    unsigned char before[windowsize];
    for (int i = 0; i < windowsize; ++i) before[i] = fill(i);
    for (const auto& [at, b] : c.put) std::copy(b.begin(), b.end(), before + at);
    std::memcpy(current.spaceout, before, windowsize);
    blankwindow(current);
    for (int i = 0; i < windowsize; ++i) {
      bool blank = std::find(c.blanked.begin(), c.blanked.end(), i) != c.blanked.end();
      // Only the texts turn into 0x20; the length bytes and the skipped bytes must survive, as the
      // chain is followed through them again on the next load.
      ASSERT_EQ(current.spaceout[i], blank ? 0x20 : before[i]) << "at " << i;
    }
    // The next load of the saved window blanks nothing more.
    unsigned char once[windowsize];
    std::memcpy(once, current.spaceout, windowsize);
    blankwindow(current);
    EXPECT_TRUE(std::equal(current.spaceout, current.spaceout + windowsize, once))
        << "blanked again";
  }
}

// The model held is another mission's: a save would never write it into this
// one's briefing, so none of it stays to be shown or edited.
TEST_F(BriefingTest, MissingBriefingEmptiesTheModelUnlessEEndsTheProgram) {
  // Lower case e is the one answer tried here that ends the program, so the capital E belongs with
  // the keys that go on.
  for (int k : {int{'x'}, key::enter, int{'E'}}) {
    SCOPED_TRACE(k);
    resetconsole();
    current.blen = 77;
    current.binfo = current.bstart = 1234;
    current.bships[0] = 4;
    current.inst = 2;
    current.brief[5] = 0x42;
    current.briefloaded = false;
    std::strcpy(current.brieffile, "gone.brf");
    // The z shows that exactly one key is taken by the message; the readkey at the end of the
    // round removes it, so the next round starts with no keys waiting.
    session.keys.press(k).type("z");
    loadbriefing(current);
    EXPECT_EQ(session.keys.left(), 1u);
    EXPECT_EQ(rowtext(2).substr(0, 38), "   Unable to locate mission briefing. ");
    EXPECT_EQ(current.blen, 0);
    EXPECT_EQ(current.binfo, 0);
    EXPECT_EQ(current.bships[0], 0);
    EXPECT_EQ(current.inst, 0);
    EXPECT_EQ(current.brief[5], 0);
    EXPECT_FALSE(current.briefloaded);
    readkey();
  }
  session.keys.type("e");
  try {
    loadbriefing(current);
    ADD_FAILURE() << "e did not end the program";
  } catch (const leaving& l) {
    // Choosing e is an ordinary exit with status 0, and `keysout` must be false to tell it from a
    // script that ran out of keys.
    EXPECT_FALSE(l.keysout);
    EXPECT_EQ(l.status, 0);
  }
}

TEST_F(BriefingTest, ADirectoryIsNoBriefingFile) {
  // On Linux fopen can open a directory for reading and only the reads fail, so a successful open
  // does not prove there is a briefing. The directory must be treated like a missing file, message
  // and key included.
  ASSERT_EQ(mkdir("d.brf", 0755), 0);
  std::strcpy(current.brieffile, "d.brf");
  session.keys.type("x");
  loadbriefing(current);
  EXPECT_FALSE(current.briefloaded);
  EXPECT_NE(rowtext(2).find("Unable to locate mission briefing."), std::string::npos);
}
