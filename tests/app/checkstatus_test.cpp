// The status of --check: the worst finding over every mission named, however
// the findings are ordered.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/batch.h"
#include "demomission.h"
#include "files/readpath.h"
#include "missionfixtures.h"
#include "model/fields.h"
#include "model/mission.h"
#include "model/saveimage.h"

using namespace zandrel;
using namespace zandrel::fixture;
using namespace zandrel::shipfield;

namespace {

using change = std::function<void(missiondata&)>;

// The demo mission under name, changed, beside the demo briefing.
void writemission(const std::string& name, const change& apply) {
  writefile(name + ".xwi", demomission());
  writefile(name + ".brf", demobriefing());
  missiondata m;
  ASSERT_EQ(readbypath(name + ".xwi", m).how, pathread::ok);
  apply(m);
  writefile(name + ".xwi", missionbytes(m));
}

int status(const std::vector<std::string>& names) {
  std::FILE* out = std::tmpfile();
  int s = checkmissions(names, "", out);
  std::fclose(out);
  return s;
}

const change nothing = [](missiondata&) {};
// An error in ship group 1 and a warning in ship group 4: the error first.
const change errorthenwarning = [](missiondata& m) {
  setref(m.buf[0], target1, 9);
  setbyte(m.buf[3], playership, 1);
};
const change warning = [](missiondata& m) { setbyte(m.buf[3], playership, 1); };
const change error = [](missiondata& m) { setref(m.buf[0], target1, 9); };

}  // namespace

TEST(CheckStatus, TheWorstFindingOverAllMissionsWhateverItsPlace) {
  scratchdir dir;
  writemission("clean", nothing);
  writemission("both", errorthenwarning);
  writemission("warn", warning);
  writemission("err", error);
  struct statuscase {
    std::vector<std::string> names;
    int status;
  };
  const statuscase cases[] = {
      {{"clean"}, 0},        {{"warn"}, 1},        {{"err"}, 2},
      {{"both"}, 2},         {{"err", "warn"}, 2}, {{"warn", "clean"}, 1},
      {{"clean", "err"}, 2}, {{"missing"}, 2},     {{"missing", "warn"}, 2},
  };
  for (const auto& c : cases) {
    std::string names;
    for (const auto& n : c.names) names += n + " ";
    EXPECT_EQ(status(c.names), c.status) << names;
  }
}
