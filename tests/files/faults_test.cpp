// Saving while writes fail part-way: a file size limit at every byte, no file
// descriptors to spare, a full file system and one without a free file entry;
// through a new file beside the old one and through writing in place. The
// failure is reported as "text: description", both old files stay byte for
// byte, nothing is left behind, the program goes on, and a save once writing
// works again succeeds.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <iostream>
#include <optional>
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
#include "model/saveimage.h"
#include "screens/loaddialog.h"
#include "screens/savedialog.h"
#include "session.h"

using namespace zandrel;
using namespace zandrel::fixture;

namespace {

struct SaveFaultTest : ::testing::Test {
  scriptedsession session;
  missiondata& current = session.mission;
  scratchdir dir;
  SaveFaultTest() { resetbriefing(current); }
  ~SaveFaultTest() override { resetbriefing(current); }
};

const route routes[] = {route::beside, route::hardlinks, route::readonlydir};

std::string described(const char* text, int err) {
  return std::string(text) + ": " + std::strerror(err);
}

// What is wrong with a trial whose outcome is known, or empty.
std::string problems(const trial& t, const std::string& report, bool missionwritten) {
  std::string p;
  if (t.report != report) p += " report \"" + t.report + "\", not \"" + report + "\";";
  if (t.missionwritten != missionwritten) p += " \"File written.\" wrongly shown or missing;";
  if (t.lost) p += " " + std::to_string(t.lost) + " bytes lost;";
  if (t.strays) p += " files left behind;";
  if (!t.recovered) p += " the save after it failed;";
  return p;
}

// A fault always holds to the same rules, whatever it is.
std::string anyproblems(const trial& t) {
  std::string p;
  if (t.lost) p += " " + std::to_string(t.lost) + " bytes lost;";
  if (t.strays) p += " files left behind;";
  if (!t.recovered) p += " the save after it failed;";
  if (!t.missionwritten && t.report.empty()) p += " nothing written and nothing reported;";
  return p;
}

// The end of the last byte a save puts into the briefing of the mission held.
long patchreach(const missiondata& current, long length) {
  long reach = 0;
  for (const patchbyte& b : briefingpatch(current, length)) reach = std::max(reach, b.at + 1);
  return reach;
}

// A size limit of limit bytes on a mission of these file sizes: the mission
// file fails below its size; the briefing below its own when a new file is
// written, and in place below the end of the model's last byte, as only the
// model's bytes are written there.
void sweepsizelimit(sessiondata& session, const faultmission& m, route r,
                    const std::vector<long>& limits) {
  const long ms = static_cast<long>(m.mission.size());
  int failures = 0;
  for (long limit : limits) {
    trial t = savetrial(session, m, r, sizelimit(limit));
    if (!t.ran) {
      std::cout << "skipped " << routename(r) << ": cannot act as an unprivileged user\n";
      return;
    }
    const long length = static_cast<long>(m.briefing.size());
    const long bs = r == route::beside ? length : patchreach(session.mission, length);
    std::string p = limit < ms ? problems(t, described("Unable to write to file", EFBIG), false)
                    : limit < bs
                        ? problems(t, described("   Unable to write mission briefing", EFBIG), true)
                        : problems(t, "", true);
    if (!p.empty()) {
      ADD_FAILURE() << routename(r) << ", limit " << limit << ":" << p;
      if (++failures == 5) return;
    }
  }
}

// The limits where something could change: the ends of the header, the
// message lines, the counts and every record, the write buffer's size, the
// files' lengths; one byte either side of each.
std::vector<long> cutpoints(const faultmission& m) {
  int s = m.mission[202], o = m.mission[204];
  std::vector<long> ends = {0,   10,  74,   138,  202,
                            204, 206, 4096, 8192, static_cast<long>(m.briefing.size())};
  for (int i = 1; i <= s; ++i) ends.push_back(shipat(i));
  for (int j = 1; j <= o; j += j < 3 ? 1 : 17) ends.push_back(objat(s, j));
  ends.push_back(objat(s, o));
  std::vector<long> all;
  for (long e : ends)
    for (long d : {-1L, 0L, 1L})
      if (e + d >= 0) all.push_back(e + d);
  return all;
}

}  // namespace

TEST_F(SaveFaultTest, SizeLimitAtEveryCutPointOnEveryRoute) {
  faultmission m = smallmission();
  for (route r : routes) sweepsizelimit(session, m, r, cutpoints(m));
}

TEST_F(SaveFaultTest, SizeLimitOnASmallDisk) {
  // tmpfs takes room and syncs in its own way.
  smalldisk disk(64);
  if (!disk.ok) GTEST_SKIP() << disk.why;
  faultmission m = smallmission();
  for (route r : routes) sweepsizelimit(session, m, r, cutpoints(m));
}

TEST_F(SaveFaultTest, SizeLimitOnAMissionAtFullCapacity) {
  // Larger than the write buffer: the limit is met by writes in the middle of
  // the records as well as by the last flush.
  faultmission m = fullmission();
  const long ms = static_cast<long>(m.mission.size()), bs = static_cast<long>(m.briefing.size());
  std::vector<long> limits = cutpoints(m);
  sweepsizelimit(session, m, route::beside, limits);
  sweepsizelimit(session, m, route::hardlinks, {0, 1, 4096, bs - 1, bs, ms - 1, ms});
}

TEST_F(SaveFaultTest, NoFileDescriptorsToSpare) {
  faultmission m = smallmission();
  for (route r : routes) {
    SCOPED_TRACE(routename(r));
    trial none = savetrial(session, m, r, fewdescriptors(0));
    if (!none.ran) continue;
    EXPECT_EQ(problems(none, described("Unable to open file", EMFILE), false), "");
    for (int spare = 1; spare <= 3; ++spare) {
      trial t = savetrial(session, m, r, fewdescriptors(spare));
      EXPECT_EQ(anyproblems(t), "") << spare << " to spare";
    }
  }
}

TEST_F(SaveFaultTest, FullFileSystem) {
  smalldisk disk(64);
  if (!disk.ok) GTEST_SKIP() << disk.why;
  auto full = [&](long pages) {
    return fault{[&disk, pages] { disk.fill(pages); }, [&disk] { disk.unfill(); }};
  };
  const std::string nospace = described("Unable to write to file", ENOSPC);

  // A new file needs room of its own; a page takes each small file.
  faultmission small = smallmission();
  EXPECT_EQ(problems(savetrial(session, small, route::beside, full(0)), nospace, false), "");
  EXPECT_EQ(problems(savetrial(session, small, route::beside, full(1)), "", true), "");
  // In place, a file that keeps its length needs no room at all.
  EXPECT_EQ(problems(savetrial(session, small, route::hardlinks, full(0)), "", true), "");
  trial ro = savetrial(session, small, route::readonlydir, full(0));
  if (ro.ran) {
    EXPECT_EQ(problems(ro, "", true), "");
  }

  // The full mission file takes three pages, its briefing two.
  faultmission big = fullmission();
  for (long pages = 0; pages < 3; ++pages)
    EXPECT_EQ(problems(savetrial(session, big, route::beside, full(pages)), nospace, false), "")
        << pages;
  EXPECT_EQ(problems(savetrial(session, big, route::beside, full(3)), "", true), "");
}

TEST_F(SaveFaultTest, NoFreeFileEntryWritesInPlace) {
  // Without a file entry to spare no new file can be made: the save goes into
  // the old files, which keep their length and so need no room.
  smalldisk disk(64, 32);
  if (!disk.ok) GTEST_SKIP() << disk.why;
  faultmission m = smallmission();
  trial t = savetrial(session, m, route::beside,
                      fault{[&disk] {
                              disk.fill(0);
                              disk.fillinodes(0);
                            },
                            [&disk] {
                              disk.unfill();
                              disk.unfillinodes();
                            }});
  EXPECT_EQ(problems(t, "", true), "");
}

TEST_F(SaveFaultTest, GrowingInPlaceFailsBeforeAByteChanges) {
  // A mission file that grows needs room the old file does not have: it is
  // taken first, so a full disk or a size limit leaves the old file whole.
  struct growcase {
    const char* name;
    bool disk;
  };
  for (const auto& c : {growcase{"size limit", false}, growcase{"full disk", true}}) {
    SCOPED_TRACE(c.name);
    std::optional<smalldisk> disk;
    if (c.disk) {
      disk.emplace(64, 32);
      if (!disk->ok) {
        std::cout << "skipped: " << disk->why << "\n";
        continue;
      }
    }
    writefile("g.xwi", missionbytes(2, 1));
    writefile("g.brf", briefingbytes(3, 400, titlerecord("Growing"), 1200));
    ASSERT_EQ(link("g.xwi", "other.xwi"), 0);  // so the save goes in place
    bytes before = readfile("g.xwi");
    std::strcpy(session.startfile, "g");
    loadfile(session);
    current.ships[0] = 20;
    current.objects[0] = 100;
    resetconsole();
    fault f = c.disk ? fault{[&] { disk->fill(0); }, [&] { disk->unfill(); }} : sizelimit(4096);
    f.inject();
    savefile(current, 0);
    f.lift();
    std::string report = described("Unable to write to file", c.disk ? ENOSPC : EFBIG);
    EXPECT_EQ(rowtext(24).substr(0, report.size()), report);
    EXPECT_EQ(readfile("g.xwi"), before);
    EXPECT_EQ(readfile("other.xwi"), before);

    resetconsole();
    savefile(current, 0);
    EXPECT_NE(screenrows().find("File written."), std::string::npos);
    EXPECT_EQ(readfile("g.xwi").size(), 206u + 148 * 20 + 70 * 100);
    EXPECT_EQ(readfile("other.xwi"), readfile("g.xwi"));
    for (const char* name : {"g.xwi", "g.brf", "other.xwi"}) ASSERT_EQ(unlink(name), 0);
  }
}

TEST_F(SaveFaultTest, GoneMissionFileInADirectoryThatTakesNoNewFiles) {
  // Nothing can take the content: refused at the open, and nothing is made.
  faultmission m = smallmission();
  writefile("small.xwi", m.mission);
  writefile("small.brf", m.briefing);
  std::strcpy(session.startfile, "small");
  loadfile(session);
  ASSERT_EQ(unlink("small.xwi"), 0);
  ASSERT_EQ(chmod(".", geteuid() == 0 ? 0755 : 0555), 0);
  resetconsole();
  {
    unprivileged user;
    if (!user.ok) GTEST_SKIP() << "cannot act as an unprivileged user";
    savefile(current, 0);
  }
  ASSERT_EQ(chmod(".", 0700), 0);
  EXPECT_EQ(rowtext(24).substr(0, 38), described("Unable to open file", EACCES));
  EXPECT_EQ(readfile("small.brf"), m.briefing);
  EXPECT_EQ(dirnames(), std::vector<std::string>{"small.brf"});
}

TEST_F(SaveFaultTest, ProgramGoesOnAfterAFailedSaveAndSavesLater) {
  faultmission m = smallmission();
  writefile("small.xwi", m.mission);
  writefile("small.brf", m.briefing);
  steppedkeys keys;
  useterminal(&keys);
  fault limit = sizelimit(100);
  std::string failed, written;
  keys.key(' ');  // the title screen
  keys.then([&] { limit.inject(); });
  keys.key('D');  // a change: the Death Star flag
  keys.key('s');  // saved at once, under the limit
  keys.then([&] {
    failed = rowtext(24);
    limit.lift();
  });
  keys.key('s');
  keys.then([&] { written = rowtext(24); });
  keys.key(key::esc);  // Esc, and yes to the question
  keys.key('y');

  std::string name = "zandrel", base = "small";
  char* argv[] = {name.data(), base.data()};
  int status = -1;
  try {
    status = zandrel::zandrel(session, 2, argv);
  } catch (const leaving& l) {
    ADD_FAILURE() << "the program ended early, keys out: " << l.keysout;
  }
  useterminal(&session.keys);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(failed.substr(0, 39), described("Unable to write to file", EFBIG));
  EXPECT_EQ(written.substr(0, 23), "          File written.");
  EXPECT_NE(screenrows().find("What a mission!"), std::string::npos);
  bytes saved = m.mission;
  saved[8] = 0;  // the flag was on
  for (int i = 1; i < 3; ++i)
    saved[shipat(i) + shipfield::playership] = 0;  // the player flies group 1
  bytes got = readfile("small.xwi");
  ASSERT_EQ(got.size(), saved.size());
  for (size_t k = 0; k < got.size(); ++k) EXPECT_EQ(got[k], saved[k]) << "mission byte " << k;
  EXPECT_EQ(readfile("small.brf").size(), m.briefing.size());
  EXPECT_EQ(dirnames(), (std::vector<std::string>{"small.brf", "small.xwi"}));
}
