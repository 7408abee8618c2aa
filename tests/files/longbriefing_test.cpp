// Briefing files far longer than any real one: a load and a save stay small
// in memory, a file past the longest the program edits is refused, and
// nothing but the model's bytes changes.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "children.h"
#include "console/scripted.h"
#include "files/load.h"
#include "files/save.h"
#include "missionfixtures.h"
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
  scratchdir dir;
  void mission(const std::string& base) {
    writefile(base + ".xwi", missionbytes(3, 1));
    std::strcpy(startfile, base.c_str());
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
  loadfile();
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
  loadfile();
  ASSERT_TRUE(current.briefloaded);
  ASSERT_EQ(current.binfo, length - blocklength);
  current.brief[4] = 'f';  // a letter of the title
  current.buf[0][shipfield::designation] = 'Q';

  // In a child, so that its memory is its own: a save that held the file
  // would need its length again.
  long base = ownpeak();
  long peak = childpeak([] {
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
