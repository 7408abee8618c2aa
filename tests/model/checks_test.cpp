// Every finding of the check from a small change of the demo mission, each
// change making exactly that one finding; the demo itself makes none; and the
// manual page lists every finding.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>

#include "files/readpath.h"
#include "model/checks.h"
#include "model/fields.h"
#include "model/mission.h"

using namespace zandrel;

namespace {

// Reads the demo from the source tree through the normal reader. The result is checked with EXPECT
// because the ASSERT macros return without a value and cannot stand in a function that returns
// one.
missiondata demo() {
  missiondata m;
  pathread r = readbypath(std::string(ZANDREL_SOURCE_DIR) + "/demo/demo.xwi", m);
  EXPECT_EQ(r.how, pathread::ok);
  return m;
}

// One edit of the demo together with the single finding it must cause. Later members have
// defaults, so most rows give only the first four.
struct change {
  std::function<void(missiondata&)> apply;
  finding::level severity;
  const char* where;
  const char* what;
  // Handed to the check as an argument and not stored in the mission. False tells it that no
  // briefing file was found, whatever briefing the demo has in memory.
  bool briefing = true;
  long trailing = 0;  // bytes of the file after the last object group
  // Only the row for the missing briefing expects a kind of its own. All the other rows also check
  // that theirs stays the default.
  finding::kinds kind = finding::other;
};

using namespace shipfield;
constexpr auto E = finding::error;
constexpr auto W = finding::warning;

// References are stored from 0 and reported from 1: setref with 9 is told as ship group 10, and
// buf[4] is ship group 5. The texts are also looked up in the manual page by a test below, so a
// changed wording has to be changed there too.
const change changes[] = {
    {[](missiondata& m) { setref(m.buf[0], target1, 9); }, E, "ship group 1",
     "target 1 names ship group 10, which does not exist"},
    {[](missiondata& m) { setref(m.buf[4], target2, 4); }, E, "ship group 5",
     "target 2 names the group itself"},
    {[](missiondata& m) { setref(m.buf[1], arriveafter, 5); }, E, "ship group 2",
     "arrives after ship group 6, which does not exist"},
    {[](missiondata& m) { setref(m.buf[1], arriveafter, 1); }, E, "ship group 2",
     "arrives after the group itself"},
    {[](missiondata& m) { setref(m.buf[2], mothership, 19); }, E, "ship group 3",
     "mothership is ship group 20, which does not exist"},
    {[](missiondata& m) { setref(m.buf[2], mothership, 2); }, E, "ship group 3",
     "mothership is the group itself"},
    {[](missiondata& m) {
       settext(m.buf[1], specialcargo, "Plans");
       // Craft numbers count from 0 here as well, so 4 is craft 5, in a group of 2. The text set
       // just before is needed, as the number is not judged without one.
       setbyte(m.buf[1], specialship, 4);
     },
     W, "ship group 2", "special cargo is on craft 5 of 2"},
    {[](missiondata& m) { setbyte(m.buf[0], playership, 4); }, E, "ship group 1",
     "player flies craft 4 of 3"},
    {[](missiondata& m) {
       setbyte(m.buf[0], shipcount, 0);
       // The player's craft is cleared together with the count, so that the row asks about a group
       // with no craft and not about a craft number past the count.
       setbyte(m.buf[0], playership, 0);
     },
     E, "ship group 1", "no craft, so the player has none"},
    {[](missiondata& m) { m.ships[0] = 0; }, E, "mission",
     "no ship group, so the player has no craft"},
    {[](missiondata&) {}, W, "mission", "3 bytes after the last object group, which a save drops",
     true, 3},
    {[](missiondata& m) { setbyte(m.buf[3], playership, 1); }, W, "ship group 4",
     "player craft 1 is set outside the first group"},
    {[](missiondata& m) { setbyte(m.buf[0], crafttype, 0); }, E, "ship group 1",
     "craft type code 0 is unknown"},
    {[](missiondata& m) { setbyte(m.buf[0], side, 4); }, E, "ship group 1",
     "side code 4 is unknown"},
    {[](missiondata& m) { setbyte(m.buf[0], cripple, 4); }, E, "ship group 1",
     "handicap code 4 is unknown"},
    {[](missiondata& m) { setbyte(m.buf[0], formation, 12); }, E, "ship group 1",
     "formation code 12 is unknown"},
    {[](missiondata& m) { setbyte(m.buf[0], level, 5); }, E, "ship group 1",
     "level code 5 is unknown"},
    {[](missiondata& m) { setbyte(m.buf[0], order, 32); }, E, "ship group 1",
     "command code 32 is unknown"},
    {[](missiondata& m) { setbyte(m.buf[0], goal, 17); }, E, "ship group 1",
     "mission code 17 is unknown"},
    {[](missiondata& m) { setbyte(m.buf[0], color, 3); }, E, "ship group 1",
     "color code 3 is unknown"},
    {[](missiondata& m) {
       // The event code is only judged when the group arrives after another one. Reference 0 names
       // ship group 1, which exists, so the unknown code is the only thing to find.
       setref(m.buf[1], arriveafter, 0);
       setbyte(m.buf[1], arrivecond, 7);
     },
     E, "ship group 2", "arrival event code 7 is unknown"},
    {[](missiondata& m) { setbyte(m.buf[0], shipcount, 17); }, W, "ship group 1",
     "17 craft, more than the 16 the editor takes"},
    {[](missiondata& m) { setbyte(m.buf[0], waves, 31); }, W, "ship group 1",
     "31 waves, more than the 30 the editor takes"},
    {[](missiondata& m) { setbyte(m.obj[1], objfield::objtype, 50); }, E, "object group 2",
     "type code 50 is unknown"},
    {[](missiondata& m) { setbyte(m.obj[1], objfield::owner, 4); }, E, "object group 2",
     "owner code 4 is unknown"},
    {[](missiondata& m) { setbyte(m.obj[0], objfield::layout, 4); }, E, "object group 1",
     "layout code 4 is unknown"},
    {[](missiondata& m) { setbyte(m.obj[0], objfield::quantity, 11); }, W, "object group 1",
     "quantity 11, more than the 10 the editor takes"},
    {[](missiondata& m) { setbyte(m.obj[1], objfield::quantity, 17); }, W, "object group 2",
     "quantity 17, more than the 16 the editor takes"},
    {[](missiondata& m) {
       // Copies of a group that refers to no other, so only the count shows.
       for (int i = 5; i < 17; ++i) std::memcpy(m.buf[i], m.buf[4], shipfield::size);
       m.ships[0] = 17;
       // The briefing has its own count of ship groups. Raising only the mission's count would add
       // the finding about craft slots that do not match, as the row with 4 slots for 5 groups
       // shows.
       m.bships[0] = 17;
     },
     W, "mission", "17 ship groups, more than the 16 the editor adds up to"},
    {[](missiondata&) {}, E, "briefing", "file not found", false, 0, finding::nobriefing},
    {[](missiondata& m) { m.bships[0] = 4; }, E, "briefing", "4 craft slots for 5 ship groups"},
    {[](missiondata& m) { m.brief[2] = 'x'; }, E, "briefing", "text block not found"},
    {[](missiondata& m) {
       // A text block that ends inside its title and holds nothing else.
       m.blen = 30;
       // With no instructions and pages left, the title is the only text that can run past the
       // shortened block.
       m.inst = m.page = 0;
     },
     E, "briefing", "title runs past the text block"},
    {[](missiondata& m) {
       // A text block that ends inside its last instruction, before any page.
       m.blen = m.flight[3] + 20;
       // Instruction 4 is flight[3], and the block now ends 20 bytes after its start. Pages would
       // lie beyond that end and bring findings of their own, so none are kept.
       m.page = 0;
     },
     E, "briefing", "flight instruction 4 runs past the text block"},
    {[](missiondata& m) { m.brief[m.story[1] - 1] = 9; }, E, "briefing",
     "background page 2 runs past the text block"},
    {[](missiondata& m) { m.briefcut = true; }, W, "briefing",
     "text block longer than 5000 bytes: only the first 5000 are edited"},
};

}  // namespace

// The other tests build on this: a finding in the untouched demo would turn up in each of their
// cases as well.
TEST(Checks, DemoMissionMakesNone) {
  missiondata m = demo();
  EXPECT_TRUE(checkmission(m, true).empty());
}

TEST(Checks, EachFixtureMakesExactlyItsFinding) {
  const missiondata base = demo();
  for (const auto& c : changes) {
    // Each change works on its own copy, so the edits do not add up.
    missiondata m = base;
    c.apply(m);
    auto found = checkmission(m, c.briefing, c.trailing);
    // Exactly one finding is asked for, so a change that also sets off a second rule fails here.
    // The first finding is printed to show which rule it was.
    ASSERT_EQ(found.size(), 1u) << c.what << (found.empty() ? "" : ": first " + found[0].what);
    EXPECT_EQ(found[0].what, c.what);
    EXPECT_EQ(found[0].where, c.where) << c.what;
    EXPECT_EQ(found[0].severity, c.severity) << c.what;
    EXPECT_EQ(found[0].kind, c.kind) << c.what;
  }
}

TEST(Checks, WithoutSpecialTextACraftPastTheCountIsNoCraft) {
  missiondata m = demo();
  setbyte(m.buf[1], specialship, 9);  // the new-group template's number
  // Group 2 has 2 craft, so 9 is far past the count, but without special cargo text the number
  // means no craft and nothing is reported.
  EXPECT_TRUE(checkmission(m, true).empty());
  settext(m.buf[1], specialcargo, "Plans");
  // Same number, now with a text: the rule applies.
  EXPECT_EQ(checkmission(m, true).size(), 1u);
}

TEST(Checks, LineNamesFileGroupAndSeverity) {
  // The severity is written out as a word between the place and the text.
  EXPECT_EQ(findingline("a.xwi", {finding::warning, "ship group 3", "x"}),
            "a.xwi: ship group 3: warning: x");
  EXPECT_EQ(findingline("a.xwi", {finding::error, "briefing", "y"}), "a.xwi: briefing: error: y");
}

TEST(Checks, ManualPageListsEveryFinding) {
  std::ifstream in(ZANDREL_MANUAL);
  std::stringstream s;
  s << in.rdbuf();
  std::string man = s.str();
  // If the heading is missing, find gives npos and substr throws, which fails the test. A missing
  // end heading would only let the section run to the end of the page.
  std::string section = man.substr(man.find(".SH CHECKS"));
  section = section.substr(0, section.find(".SH EXIT STATUS"));
  for (const auto& c : changes) {
    // Each run of digits becomes one N, so "17 craft, more than the 16 the editor takes" is looked
    // up as "N craft, more than the N the editor takes". The manual must have the text in this
    // form and on a single line, as a line break inside it would not match.
    std::string general = std::regex_replace(c.what, std::regex("[0-9]+"), "N");
    EXPECT_NE(section.find(general), std::string::npos) << general;
  }
}

// The values on each side of a rule's bound: the last one the rule takes
// without a word and the first one it finds.
TEST(Checks, EachRuleAtItsBound) {
  struct bound {
    const char* name;
    std::function<void(missiondata&)> apply;
    const char* what;  // nullptr: no finding
  };
  // The bounds follow from the demo's counts. Its five ship groups have references 0 to 4, so 4 is
  // accepted and 5 is told as group 6. A mothership byte of 0xFE is 254 and is told as group 255.
  const bound bounds[] = {
      {"the player flies the last craft", [](missiondata& m) { setbyte(m.buf[0], playership, 3); },
       nullptr},
      {"the player flies one past the last",
       [](missiondata& m) { setbyte(m.buf[0], playership, 4); }, "player flies craft 4 of 3"},
      {"special cargo on the last craft",
       [](missiondata& m) {
         settext(m.buf[1], specialcargo, "Plans");
         // Stored from 0, so 1 is the second and last craft of a group of 2. The next case stores
         // 2, the count itself, which already is a third craft.
         setbyte(m.buf[1], specialship, 1);
       },
       nullptr},
      {"special cargo on the craft the count names",
       [](missiondata& m) {
         settext(m.buf[1], specialcargo, "Plans");
         setbyte(m.buf[1], specialship, 2);
       },
       "special cargo is on craft 3 of 2"},
      // Any arrive-after byte up to 40 names a group; from 41 on it arrives normally.
      {"an arrive-after byte of 40", [](missiondata& m) { setref(m.buf[1], arriveafter, 40); },
       "arrives after ship group 41, which does not exist"},
      {"an arrive-after byte of 41", [](missiondata& m) { setref(m.buf[1], arriveafter, 41); },
       nullptr},
      {"an arrival event past the known after byte 41",
       [](missiondata& m) {
         // 41 names no group to wait for, so the unknown event code set next has no effect and is
         // not reported.
         setref(m.buf[1], arriveafter, 41);
         setbyte(m.buf[1], arrivecond, 7);
       },
       nullptr},
      {"a target of the last group", [](missiondata& m) { setref(m.buf[0], target1, 4); }, nullptr},
      {"a target one past the last group", [](missiondata& m) { setref(m.buf[0], target1, 5); },
       "target 1 names ship group 6, which does not exist"},
      {"a mothership byte of 0xFE", [](missiondata& m) { setref(m.buf[0], mothership, 0xFE); },
       "mothership is ship group 255, which does not exist"},
  };
  const missiondata base = demo();
  // The edits and texts above are written for these counts. If the demo changes, the test stops
  // here and not with puzzling findings further down.
  ASSERT_EQ(base.buf[0][shipcount], 3);
  ASSERT_EQ(base.buf[1][shipcount], 2);
  ASSERT_EQ(base.ships[0], 5);
  for (const auto& b : bounds) {
    // Names the case in the failure messages, since the checks below print only the finding.
    SCOPED_TRACE(b.name);
    missiondata m = base;
    b.apply(m);
    auto found = checkmission(m, true);
    if (!b.what) {
      // The first finding is read only when the check fails, and then there is one, so an empty
      // list is not accessed.
      EXPECT_TRUE(found.empty()) << found[0].what;
      continue;
    }
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].what, b.what);
  }
}
