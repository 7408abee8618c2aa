// The check a base name passes before it is used, on the command line or
// typed, and rewrites that meet something else at the name at their end.

#include "files/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "missionfixtures.h"

using namespace zandrel;

TEST(BaseNameTest, OneToTenCharactersWithoutASlash) {
  struct namecase {
    const char* name;
    bool ok;
  };
  const namecase cases[] = {
      {"defect", true},   {"a", true},  {"tenchars10", true},   {"DEFECT", true},
      {"id-recon", true}, {"", false},  {"elevenchars", false}, {"a/b", false},
      {"../x", false},    {"/", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(basenameok(c.name), c.ok);
  }
  EXPECT_FALSE(basenameok(std::string(300, 'x').c_str()));
}

// A rewrite whose final rename cannot be done: what took the name between
// the start and the end stays, the failure is told, and nothing is left.
TEST(RewriteTest, RenameRefusedByWhatTookTheNameMeanwhile) {
  struct meanwhilecase {
    const char* name;
    bool existed;
    int err;
    void (*take)();  // puts something at "m.xwi"
  };
  const meanwhilecase cases[] = {
      {"a directory with a file in it", true, EISDIR,
       [] {
         ASSERT_EQ(unlink("m.xwi"), 0);
         ASSERT_EQ(mkdir("m.xwi", 0700), 0);
         fixture::writefile("m.xwi/inside", {1, 2, 3});
       }},
      {"a file made by another program, where there was none", false, EEXIST,
       [] {
         fixture::writefile("m.xwi", {4, 5, 6});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fixture::scratchdir dir;
    if (c.existed) fixture::writefile("m.xwi", {9, 9});
    rewrite w;
    ASSERT_TRUE(beginrewrite(w, "m.xwi", true));
    ASSERT_EQ(std::fwrite("new", 1, 3, w.f), 3u);
    c.take();
    errno = 0;
    EXPECT_FALSE(endrewrite(w));
    EXPECT_EQ(errno, c.err);
    EXPECT_FALSE(w.after.known);
    EXPECT_EQ(fixture::dirnames(), std::vector<std::string>{"m.xwi"});  // no new file left
    if (c.existed) {
      EXPECT_EQ(fixture::readfile("m.xwi/inside"), (fixture::bytes{1, 2, 3}));
    } else {
      EXPECT_EQ(fixture::readfile("m.xwi"), (fixture::bytes{4, 5, 6}));
    }
  }
}

TEST(RewriteTest, LinkToNothingMakesNoFile) {
  fixture::scratchdir dir;
  ASSERT_EQ(symlink("elsewhere.xwi", "m.xwi"), 0);
  rewrite w;
  errno = 0;
  EXPECT_FALSE(beginrewrite(w, "m.xwi", true));
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(fixture::dirnames(), std::vector<std::string>{"m.xwi"});
}
