// Briefing files far longer than any real one: a load and a save stay small
// in memory, a file past the longest the program edits is refused, and
// nothing but the model's bytes changes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "children.h"
#include "console/scripted.h"
#include "demomission.h"
#include "files/emergency.h"
#include "files/load.h"
#include "files/save.h"
#include "missionfixtures.h"
#include "model/briefingfile.h"
#include "model/mission.h"
#include "model/saveimage.h"
#include "screens/loaddialog.h"
#include "session.h"

using namespace zandrel;
using namespace zandrel::fixture;

namespace {

const long blocklength = briefingblock;

struct LongBriefingTest : ::testing::Test {
  scriptedsession session;
  missiondata& current = session.mission;
  scratchdir dir;
  void mission(const std::string& base) {
    writefile(base + ".xwi", missionbytes(3, 1));
    std::strcpy(session.startfile, base.c_str());
  }
};

long ownpeak() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  return use.ru_maxrss;
}

}  // namespace

TEST_F(LongBriefingTest, APastTheLongestIsRefusedAndNeverWritten) {
  mission("big");
  sparsebriefing("big.brf", briefingfile::largest + 2);
  session.keys.type("x");
  loadfile(session);
  EXPECT_FALSE(current.briefloaded);
  EXPECT_NE(rowtext(2).find("The briefing is too long to edit: at most 256 MiB."),
            std::string::npos)
      << rowtext(2);
  EXPECT_EQ(session.keys.left(), 0u) << "the message stays until a key";
  struct stat before, after;
  ASSERT_EQ(stat("big.brf", &before), 0);
  EXPECT_EQ(savemission(current).failure, nullptr);
  EXPECT_EQ(savebriefing(current), briefingsaved::notfound);
  ASSERT_EQ(stat("big.brf", &after), 0);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(after.st_size, before.st_size);
}

TEST_F(LongBriefingTest, ALongOneIsSavedABlockAtATimeWithOnlyTheModelsBytesChanged) {
  const long long length = 64LL << 20;
  mission("long");
  sparsebriefing("long.brf", length);
  bytes head = filepart("long.brf", 0, 300);
  bytes tail = filepart("long.brf", length - blocklength, blocklength);
  session.keys.type("x");
  loadfile(session);
  ASSERT_TRUE(current.briefloaded);
  ASSERT_EQ(current.binfo, length - blocklength);
  current.brief[4] = 'f';  // a letter of the title
  current.buf[0][shipfield::designation] = 'Q';

  // In a child, so that its memory is its own: a save that held the file
  // would need its length again.
  long base = ownpeak();
  long peak = childpeak([this] {
    if (savebriefing(current) != briefingsaved::written) _exit(1);
  });
  EXPECT_LT(peak - base, 24L << 10) << "KiB more than the test held";

  // The old file with the model's bytes in their places, and nothing else.
  std::map<long long, unsigned char> patched;
  for (const patchbyte& p : briefingpatch(current, static_cast<long>(length)))
    patched[p.at] = p.value;
  EXPECT_EQ(patched.at(length - blocklength + 4), 'f');
  auto expected = [&](long long at) -> unsigned char {
    if (auto p = patched.find(at); p != patched.end()) return p->second;
    if (at < 300) return head[static_cast<size_t>(at)];
    if (at >= length - blocklength) return tail[static_cast<size_t>(at - (length - blocklength))];
    return 0;
  };
  std::FILE* f = std::fopen("long.brf", "rb");
  ASSERT_NE(f, nullptr);
  std::vector<unsigned char> block(1 << 20);
  long long at = 0;
  size_t got;
  long long wrong = 0;
  while ((got = std::fread(block.data(), 1, block.size(), f)) > 0) {
    for (size_t i = 0; i < got; ++i, ++at)
      if (block[i] != expected(at)) ++wrong;
  }
  std::fclose(f);
  EXPECT_EQ(at, length);
  EXPECT_EQ(wrong, 0) << "bytes other than the model's changed, or the model's did not";
}

namespace {

const long long huge = 32LL << 30;  // far past anything held in memory

// A file of length bytes that is all a hole, or the file name made that long.
void longfile(const std::string& name, long long length) {
  int fd = open(name.c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, static_cast<off_t>(length)), 0) << std::strerror(errno);
  close(fd);
}

// What the child run by childpeak is to do, and what it found.
std::function<std::string()> childjob;

void runjob() {
  std::string said = childjob();
  writefile("said", bytes(said.begin(), said.end()));
}

}  // namespace

TEST_F(LongBriefingTest, ABriefingWithOtherNamesIsPatchedInPlaceWithoutBeingHeld) {
  const long long length = briefingfile::largest;
  mission("linked");
  sparsebriefing("linked.brf", length);
  ASSERT_EQ(link("linked.brf", "second.brf"), 0);  // written in place, so both names show it
  session.keys.type("x");
  loadfile(session);
  ASSERT_TRUE(current.briefloaded);
  current.brief[4] = 'g';
  long base = ownpeak();
  long peak = childpeak([this] {
    if (savebriefing(current) != briefingsaved::written) _exit(1);
  });
  EXPECT_GT(peak, 0) << "the save in place failed";
  EXPECT_LT(peak - base, 24L << 10) << "KiB more than the test held";
  EXPECT_EQ(filepart("second.brf", length - blocklength + 4, 1), bytes{'g'});
  struct stat st;
  ASSERT_EQ(stat("linked.brf", &st), 0);
  EXPECT_EQ(st.st_size, length);
  EXPECT_LT(st.st_blocks * 512, 4LL << 20) << "the hole was filled";
}

TEST_F(LongBriefingTest, CopiesAndRecoveryWorkABlockAtATimeWhateverTheLengths) {
  statehome state;
  struct hugecase {
    const char* name;
    std::function<void()> plant;  // after the load and a change to both files
    bool recover;                 // the mission is then loaded from its copies
    const char* said;
  };
  const hugecase cases[] = {
      {"the briefing grown after the load", [] { longfile("h.brf", huge); }, false,
       "unsaved changes kept in h.xwi.save; the edits to the briefing's texts and craft entries "
       "could not be kept: h.brf is no longer the file that was loaded"},
      {"a huge copy planted as the newest",
       [] {
         longfile("h.xwi.save7", huge);
         longfile("h.brf.save7", huge);
       },
       false, "unsaved changes kept in h.xwi.save8 and h.brf.save8"},
      {"a huge briefing beside small copies, recovered",
       [this] {
         if (emergencysave(current).empty()) ADD_FAILURE() << "no copies";
         longfile("h.brf", huge);
       },
       true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& name : dirnames()) unlink(name.c_str());
    mission("h");
    sparsebriefing("h.brf", 8 << 20);
    session.keys.type("x");
    loadfile(session);
    ASSERT_TRUE(current.briefloaded);
    current.header[2] = 77;
    current.brief[4] = 'h';
    c.plant();
    if (c.recover)
      childjob = [this] {
        recovernextload();
        std::strcpy(session.startfile, "h");
        loadfile(session);
        return std::string(current.briefloaded && current.brief[4] == 'h' ? "recovered" : "not");
      };
    else
      childjob = [this] { return emergencysave(current); };
    long base = ownpeak();
    long peak = childpeak(runjob);
    ASSERT_GT(peak, 0) << "the child failed";
    EXPECT_LT(peak - base, 24L << 10) << "KiB more than the test held";
    bytes said = readfile("said");
    EXPECT_EQ(std::string(said.begin(), said.end()), c.recover ? "recovered" : c.said);
  }
}

TEST_F(LongBriefingTest, TheCopyOfASparseBriefingStaysSparse) {
  statehome state;
  const long long length = briefingfile::largest;
  mission("s");
  sparsebriefing("s.brf", length);
  session.keys.type("x");
  loadfile(session);
  ASSERT_TRUE(current.briefloaded);
  current.brief[4] = 's';
  EXPECT_EQ(emergencysave(current), "unsaved changes kept in s.xwi.save and s.brf.save");
  struct stat st;
  ASSERT_EQ(stat("s.brf.save", &st), 0);
  EXPECT_EQ(st.st_size, length);
  EXPECT_LT(st.st_blocks * 512, 4LL << 20) << "the hole was filled";
  EXPECT_EQ(filepart("s.brf.save", length - blocklength + 4, 1), bytes{'s'});
  // What a save then writes, where the file holds anything but zeros.
  ASSERT_EQ(savebriefing(current), briefingsaved::written);
  EXPECT_EQ(filepart("s.brf.save", 0, 300), filepart("s.brf", 0, 300));
  EXPECT_EQ(filepart("s.brf.save", length - blocklength, blocklength),
            filepart("s.brf", length - blocklength, blocklength));
}

// A briefing whose text block lies over the craft entries: the craft entry,
// put there after the text, is what counts, whether the save writes in place
// (the file has a second name) or through a new file beside it.
TEST_F(LongBriefingTest, WhereTheTextLiesOverACraftEntryTheEntryCountsOnEitherRoute) {
  for (bool linked : {true, false}) {
    SCOPED_TRACE(linked);
    std::string base = linked ? "linked" : "alone";
    writefile(base + ".xwi", demomission());
    writefile(base + ".brf", demobriefing());
    if (linked) {
      ASSERT_EQ(link((base + ".brf").c_str(), (base + "2.brf").c_str()), 0);
    }
    std::strcpy(session.startfile, base.c_str());
    session.keys.type("x");
    loadfile(session);
    ASSERT_TRUE(current.briefloaded);
    using namespace briefingfile;
    long name = craftat(current.bships[0], 0) + craftnameat;
    current.bstart = name - 2;  // the block's bytes 2 to 5 on the first craft's name
    current.blen = 8;
    std::memset(current.brief, 'T', 8);
    std::memset(current.buf[0] + shipfield::designation, 0, shipfield::textsize);
    std::memcpy(current.buf[0] + shipfield::designation, "Nam", 3);
    ASSERT_EQ(savebriefing(current), briefingsaved::written);
    EXPECT_EQ(filepart(base + ".brf", name - 2, 6), (bytes{'T', 'T', 'N', 'a', 'm', 0}));
  }
}
