// The listing against listings kept in tests/model/listings (written once by
// ZANDREL_WRITE_LISTINGS=1, read through, then kept), and the one line each
// single change of a field must change.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "files/readpath.h"
#include "hostilemissions.h"
#include "missionfixtures.h"
#include "model/bytelisting.h"
#include "model/coordinates.h"
#include "model/fields.h"
#include "model/listing.h"
#include "model/mission.h"

using namespace zandrel;
using namespace zandrel::fixture;

namespace {

const std::string listings = std::string(ZANDREL_SOURCE_DIR) + "/tests/model/listings/";

// A file that cannot be opened gives an empty text, so a missing listing shows up as a failed
// comparison with the listing made now.
std::string readtext(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The kept listing, or with ZANDREL_WRITE_LISTINGS=1 the listing made now.
std::string kept(const std::string& name, const std::string& now) {
  // Only the exact value 1 writes; with any other value the kept file is just read. The stream is
  // a temporary, closed at the end of its statement, so the read below gets the whole text. When
  // writing succeeds, the comparison in the caller is between the new listing and itself and
  // proves nothing, which is why the files have to be read through before they are kept.
  if (const char* w = std::getenv("ZANDREL_WRITE_LISTINGS"); w && std::strcmp(w, "1") == 0)
    std::ofstream(listings + name) << now;
  return readtext(listings + name);
}

missiondata demo() {
  missiondata m;
  pathread r = readbypath(std::string(ZANDREL_SOURCE_DIR) + "/demo/demo.xwi", m);
  // EXPECT is used because the fatal ASSERT macros return without a value and cannot stand in a
  // function that returns one. After a failure the test goes on with whatever was read.
  EXPECT_EQ(r.how, pathread::ok);
  EXPECT_TRUE(r.briefing);
  return m;
}

// The line ends are dropped, and a newline at the very end does not add an empty last line, so the
// number of elements is the number of lines.
std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream s(text);
  for (std::string line; std::getline(s, line);) lines.push_back(line);
  return lines;
}

}  // namespace

TEST(Listing, DemoMissionAsKept) {
  missiondata m = demo();
  std::string now = listing(m, true);
  EXPECT_EQ(now, kept("demo.txt", now));
}

// --dump prints the bytes lines after the fields.
TEST(Listing, DemoDumpAsKept) {
  missiondata m = demo();
  std::string now = listing(m, true) + bytelisting(m);
  EXPECT_EQ(now, kept("demo.dump", now));
  // Searching backwards from position 0 can match only at the start, so this asks whether the dump
  // begins with the whole kept listing.
  EXPECT_EQ(now.rfind(kept("demo.txt", listing(m, true)), 0), 0u);
}

TEST(Listing, FullCapacityMissionAsKept) {
  scratchdir dir;
  writefile("full.xwi", capacitymission(7));
  writefile("full.brf", capacitybriefing());
  missiondata m;
  // The bare name has to find both files written above. Both results are asserted, since a listing
  // made without the briefing would differ from the kept one for a reason that has nothing to do
  // with the listing.
  pathread r = readbypath("full", m);
  ASSERT_EQ(r.how, pathread::ok);
  ASSERT_TRUE(r.briefing);
  std::string now = listing(m, true);
  EXPECT_EQ(now, kept("full.txt", now));
  // Every line is one field, and no byte a terminal acts on comes out raw.
  for (const auto& line : split(now)) {
    EXPECT_NE(line.find(": "), std::string::npos) << line;
    // The loop variable is unsigned so that bytes from 0x80 up compare as 128 to 255 and fail the
    // upper bound. Newlines do not get here, because split() has removed them.
    for (unsigned char c : line) ASSERT_TRUE(c >= 0x20 && c < 0x7F) << line;
  }
}

TEST(Listing, WithoutBriefingTheMissionThenOneLine) {
  missiondata m = demo();
  std::vector<std::string> with = split(listing(m, true)), without = split(listing(m, false));
  ASSERT_FALSE(without.empty());
  EXPECT_EQ(without.back(), "briefing file: not found");
  // All lines of the short listing but its last belong to the mission, so the full listing must
  // start with the same ones. Its next line, at index without.size() - 1, is then the first about
  // the briefing.
  std::vector<std::string> missionpart(with.begin(), with.begin() + (without.size() - 1));
  EXPECT_EQ(std::vector<std::string>(without.begin(), without.end() - 1), missionpart);
  EXPECT_EQ(with[without.size() - 1].rfind("briefing ", 0), 0u);
}

TEST(Listing, EachSingleChangeChangesItsOneLine) {
  using namespace shipfield;
  // One edit of the demo mission and the complete line it must produce, without the newline. The
  // edit must give the field a value the demo does not have already, or no line changes and the
  // case fails.
  struct change {
    const char* what;
    std::function<void(missiondata&)> apply;
    const char* line;
  };
  // Several lines show a number other than the one stored. References count from 0 and are shown
  // from 1, so target 4 reads 5, and a mine quantity of 4 reads 16. The completion text copies
  // nine bytes, among them an escape, a quote, a backslash and a null; the listing must escape
  // each of these and still show the "b" after the null.
  const change changes[] = {
      {"mission length", [](missiondata& m) { m.header[missionfile::lengthbyte] = 0; },
       "mission length: 20 minutes"},
      {"escape pods", [](missiondata& m) { m.header[missionfile::podsbyte] = 0; },
       "mission escape pods: Captured"},
      {"death star", [](missiondata& m) { m.header[missionfile::deathstarbyte] = 1; },
       "mission death star: On"},
      {"completion text with controls",
       [](missiondata& m) { std::memcpy(m.textfinish[2], "a\x1b[2J\"\\\0b", 9); },
       R"(mission completion message 3: "a\x1b[2J\"\\\x00b")"},
      {"designation", [](missiondata& m) { settext(m.buf[1], designation, "Beacon"); },
       "ship group 2 designation: \"Beacon\""},
      {"craft type", [](missiondata& m) { setbyte(m.buf[0], crafttype, 3); },
       "ship group 1 craft type: A-wing (3)"},
      {"unknown craft type", [](missiondata& m) { setbyte(m.buf[0], crafttype, 40); },
       "ship group 1 craft type: Unknown (40)"},
      {"side", [](missiondata& m) { setbyte(m.buf[2], side, 3); },
       "ship group 3 side: Freelance (3)"},
      {"level", [](missiondata& m) { setbyte(m.buf[1], level, 4); },
       "ship group 2 level: Top Ace (4)"},
      {"handicap", [](missiondata& m) { setbyte(m.buf[1], cripple, 1); },
       "ship group 2 handicap: w/o Missles (1)"},
      {"formation", [](missiondata& m) { setbyte(m.buf[1], formation, 11); },
       "ship group 2 formation: Spiral formation (11)"},
      {"command", [](missiondata& m) { setbyte(m.buf[1], order, 26); },
       "ship group 2 command: Hold Steady (26)"},
      {"target", [](missiondata& m) { setref(m.buf[0], target2, 4); }, "ship group 1 target 2: 5"},
      {"mission goal", [](missiondata& m) { setbyte(m.buf[0], goal, 1); },
       "ship group 1 mission: Be Destroyed (1)"},
      {"arrival delay", [](missiondata& m) { setbyte(m.buf[1], arrivetime, 35); },
       "ship group 2 arrival time: 1 min, 30 sec"},
      {"arrive after", [](missiondata& m) { setref(m.buf[1], arriveafter, 0); },
       "ship group 2 arrive: After ship 1 "},
      {"mothership", [](missiondata& m) { setref(m.buf[1], mothership, 2); },
       "ship group 2 mothership: Ship 3, Warp-In, Warp-Out"},
      {"colour unknown", [](missiondata& m) { setbyte(m.buf[1], shipfield::color, 7); },
       "ship group 2 color: ??? (7)"},
      {"initial speed", [](missiondata& m) { setbyte(m.buf[0], speeddock, 4); },
       "ship group 1 initial speed: 50%"},
      {"docking", [](missiondata& m) { setbyte(m.buf[1], speeddock, 9); },
       "ship group 2 docking duration: 9 min"},
      {"destination", [](missiondata& m) { setkm(m.buf[1], at(xpos, 2), -2.0f); },
       "ship group 2 destination: X:-2.00 Y: 0.00 Z: 0.00"},
      {"special craft", [](missiondata& m) { setbyte(m.buf[1], specialship, 1); },
       "ship group 2 special craft: 2"},
      {"object layout", [](missiondata& m) { setbyte(m.obj[2], objfield::layout, 1); },
       "object group 3 layout: Flat on edge (1)"},
      {"object owner", [](missiondata& m) { setbyte(m.obj[1], objfield::owner, 2); },
       "object group 2 owner: Imperial (2)"},
      {"mines counted squared", [](missiondata& m) { setbyte(m.obj[0], objfield::quantity, 4); },
       "object group 1 quantity: 16"},
      {"title", [](missiondata& m) { m.brief[3] = 'e'; },
       "briefing title: \"escort the Convoy to the Rendezvous\""},
  };
  const missiondata base = demo();
  const std::vector<std::string> before = split(listing(base, true));
  for (const auto& c : changes) {
    // A fresh copy for each case keeps an earlier edit from showing up as a second changed line.
    missiondata m = base;
    c.apply(m);
    std::vector<std::string> after = split(listing(m, true));
    // The comparison below goes by index, so the line counts must agree first. An edit that adds
    // or removes a line stops here instead of reading past the end.
    ASSERT_EQ(after.size(), before.size()) << c.what;
    std::vector<std::string> changed;
    for (size_t i = 0; i < after.size(); ++i)
      if (after[i] != before[i]) changed.push_back(after[i]);
    EXPECT_EQ(changed, std::vector<std::string>{c.line}) << c.what;
  }
}

// The special craft is named while its number is at most one past the craft
// count, as the ship display shows it; from there on it is none.
TEST(Listing, SpecialCraftAtTheBoundOfTheCount) {
  struct bound {
    int special;  // as stored, from 0
    const char* shown;
  };
  // With two craft in the group, stored 2 is shown as 3, one past the count, and stored 3 is the
  // first to read none.
  const bound bounds[] = {{0, "1"}, {1, "2"}, {2, "3"}, {3, "none"}, {17, "none"}};
  missiondata m = demo();
  // The table above holds only for a count of 2, so a demo mission with another count must stop
  // the test here.
  ASSERT_EQ(m.buf[1][shipfield::shipcount], 2);
  for (const auto& b : bounds) {
    setbyte(m.buf[1], shipfield::specialship, b.special);
    std::string line = "ship group 2 special craft: " + std::string(b.shown);
    // The newline ties the match to the end of the line; without it, a wanted "1" would also be
    // found in "18".
    EXPECT_NE(listing(m, true).find(line + "\n"), std::string::npos) << line;
  }
}
