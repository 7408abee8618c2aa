// The check a base name passes before it is used, on the command line or typed.

#include "files/files.h"

#include <gtest/gtest.h>

#include <string>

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
