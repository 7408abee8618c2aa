// Listings read back: a mission's whole listing applied to another mission
// makes the first one's file and briefing texts; single lines go through the
// prompts' rules; wrong lines are told and change nothing.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "demomission.h"
#include "faultinjection.h"
#include "files/readpath.h"
#include "hostilemissions.h"
#include "missionfixtures.h"
#include "model/applylisting.h"
#include "model/briefing.h"
#include "model/bytelisting.h"
#include "model/coordinates.h"
#include "model/fields.h"
#include "model/listing.h"
#include "model/saveimage.h"

using namespace zandrel;
using namespace zandrel::fixture;

namespace {

// Writes the given bytes as m.xwi and m.brf and reads them back by the bare name "m", so the tests
// start from a mission that went through the real reader and not one filled in by hand. The
// scratch directory is declared first and lives until the return, so the files are still there
// while they are read.
std::unique_ptr<missiondata> readfiles(const bytes& mission, const bytes& briefing) {
  scratchdir dir;
  writefile("m.xwi", mission);
  // An empty briefing stands for a mission without a .brf file, not for a file of no bytes. The
  // reader must then report that it found none, which is checked after the read.
  if (!briefing.empty()) writefile("m.brf", briefing);
  auto m = std::make_unique<missiondata>();
  pathread r = readbypath("m", *m);
  EXPECT_EQ(r.how, pathread::ok);
  EXPECT_EQ(r.briefing, !briefing.empty());
  return m;
}

std::unique_ptr<missiondata> demo() { return readfiles(demomission(), demobriefing()); }

// The named fields followed by the raw bytes. Both are needed for a round trip: the field lines
// alone leave out bytes that no screen shows.
std::string dump(const missiondata& m) { return listing(m, m.briefloaded) + bytelisting(m); }

// An empty result means that the text was applied. Whether briefing lines are accepted follows
// from the mission being written to, not from the one the text came from.
std::vector<listingfault> applytext(missiondata& m, const std::string& text) {
  return applylisting(m, listinglines(text), m.briefloaded);
}

// The demo's mission file with another mission's briefing model, its texts
// overwritten: what applying that mission's listing must put right.
std::unique_ptr<missiondata> demowithbriefingof(const missiondata& from) {
  auto m = demo();
  // A copy by value, because the next assignment overwrites the whole mission and the demo's parts
  // are still needed after it.
  missiondata d = *m;
  *m = from;
  // From here to obj, the demo's mission parts go back over those of from. A part left out here
  // would already be equal before the listing is applied, and the round trip would prove nothing
  // about it.
  std::memcpy(m->header, d.header, sizeof d.header);
  std::memcpy(m->textfinish, d.textfinish, sizeof d.textfinish);
  std::memcpy(m->ships, d.ships, sizeof d.ships);
  std::memcpy(m->objects, d.objects, sizeof d.objects);
  std::memcpy(m->buf, d.buf, sizeof d.buf);
  std::memcpy(m->obj, d.obj, sizeof d.obj);
  // Overwrites text bytes only. The positions, lengths and counts of the texts stay those of from,
  // so the listing has records of the right size to write into.
  auto blank = [&](int at, int n) { std::memset(m->brief + at, 'x', static_cast<size_t>(n)); };
  // A title that fills its record comes back only onto one that has it: the
  // editor keeps a title one byte shorter than its record.
  int title = titlelength(from);
  // The title record starts at byte 3. With a length of 10 it covers bytes 3 to 12: if byte 12 is
  // zero, the nine bytes 3 to 11 are overwritten and the closing zero stays. The test for a length
  // above 0 comes first, since a length of 0 would look at byte 2, before the record.
  if (title > 0 && from.brief[3 + title - 1] == 0) blank(3, title - 1);
  // Each text is overwritten over its full record length, so one left out by the listing would
  // still show its x bytes in the comparison of the briefing.
  for (int k = 0; k < from.inst; ++k) blank(from.flight[k], flightlength(from, k));
  for (int k = 0; k < from.page; ++k) blank(from.story[k], storylength(from, k));
  return m;
}

// Lists from, applies that text to a different mission and compares the results at three levels:
// the bytes of the mission file, the briefing in memory and the listing made anew. The name in
// what goes into the failure messages, as many fixtures pass through here.
void expectroundtrip(const missiondata& from, const std::string& what) {
  // A mission without a briefing is applied to the plain demo, which keeps its own briefing. The
  // briefing comparisons below are left out in that case.
  auto onto = from.briefloaded ? demowithbriefingof(from) : demo();
  std::string listed = dump(from);
  std::vector<listingfault> faults = applytext(*onto, listed);
  // Stops here on a fault, because a listing with a fault sets nothing and the comparisons would
  // only repeat the failure. The return leaves this helper alone, so the calling test goes on with
  // its next fixture.
  ASSERT_TRUE(faults.empty()) << what << ": line " << faults[0].line << ": " << faults[0].text;
  EXPECT_EQ(missionbytes(*onto), missionbytes(from)) << what;
  if (from.briefloaded) {
    // Compares the whole array and not just the texts, so a write outside a text's record is
    // noticed too.
    EXPECT_EQ(0, std::memcmp(onto->brief, from.brief, sizeof from.brief)) << what;
    EXPECT_EQ(onto->inst, from.inst) << what;
    EXPECT_EQ(onto->page, from.page) << what;
  }
  // Both listings are cut at the same place, the first "briefing " in the original. Past it they
  // may differ, since the demo's briefing stays when from has none. If the word is not found, the
  // whole listings are compared.
  EXPECT_EQ(dump(*onto).substr(0, listed.find("briefing ")),
            listed.substr(0, listed.find("briefing ")))
      << what;
}

}  // namespace

// The fixtures differ from the demo in their group counts, so applying a listing has to grow or
// shrink the mission as well as set its fields.
TEST(ApplyListing, WholeListingMakesTheMissionItCameFrom) {
  expectroundtrip(*demo(), "demo");
  for (unsigned seed : {1u, 7u, 99u}) {
    expectroundtrip(*readfiles(capacitymission(seed), capacitybriefing()),
                    "full capacity " + std::to_string(seed));
    expectroundtrip(*readfiles(hostilemission(seed), hostilebriefing()),
                    "hostile " + std::to_string(seed));
  }
  // These fixtures bring their own briefing bytes. The base name only labels a failure.
  for (const faultmission& f : {smallmission(), fullmission()})
    expectroundtrip(*readfiles(f.mission, f.briefing), "fault fixture " + f.base);
  // The path is built from the source directory, so the test does not depend on where it is
  // started.
  const std::string regression = std::string(ZANDREL_SOURCE_DIR) + "/tests/regressions/windowchain";
  expectroundtrip(*readfiles(readfile(regression + ".xwi"), readfile(regression + ".brf")),
                  "window chain");
  // Qualified, because missionbytes is also the name of the function that turns a loaded mission
  // into its file. This one builds a file from the counts of ship and object groups. The empty
  // second argument leaves out the briefing file.
  expectroundtrip(*readfiles(fixture::missionbytes(3, 2), {}), "fixture without briefing");
  // With no groups at all, the demo's five ship groups have to go.
  expectroundtrip(*readfiles(fixture::missionbytes(0, 0), {}), "no groups");
}

// Every byte of the file, the ones no screen shows among them, at every value.
TEST(ApplyListing, EveryByteAtEveryValueComesBack) {
  auto m = std::make_unique<missiondata>();
  for (int v = 0; v < 256; ++v) {
    // Fills only up to rawfile and leaves what follows as it was constructed. A member added
    // before rawfile is filled as well and must be able to take any byte pattern.
    std::memset(static_cast<void*>(m.get()), v, offsetof(missiondata, rawfile));
    // The counts cannot take the fill value: 255 would name more groups than there are slots, and
    // 0 would list none of them. Full counts bring every slot into the listing.
    m->ships[0] = shipslots;
    m->objects[0] = objectslots;
    expectroundtrip(*m, "every byte " + std::to_string(v));
  }
  // A fixed seed, and a generator whose sequence the standard lays down, so a failing number can
  // be run again with the same bytes.
  std::mt19937 random(5);
  for (int n = 0; n < 20; ++n) {
    auto* p = reinterpret_cast<unsigned char*>(m.get());
    for (size_t i = 0; i < offsetof(missiondata, rawfile); ++i) p[i] = random() & 0xFF;
    // The remainder by one more than the slots gives 0 up to and including shipslots, so both an
    // empty and a full mission can come up.
    m->ships[0] = random() % (shipslots + 1);
    m->objects[0] = random() % (objectslots + 1);
    expectroundtrip(*m, "random bytes " + std::to_string(n));
  }
}

// What the field shows once the line is applied to the demo: the prompts'
// ranges, the codecs' steps and the arrival clamp, the words in any case.
TEST(ApplyListing, ValuesGoThroughThePromptsRules) {
  // Line and result differ where a rule steps in. Arrival seconds come back in steps of six: 32
  // becomes 30 and 3 becomes 6. 100 min, 99 sec is accepted and then held at 23 min, 30 sec.
  const struct {
    const char* line;
    // Not always the field that was set. Go to Rendezvous is judged by target 1 becoming none, a
    // craft count of 2 by the player craft line, and a group count of 7 by the designation of the
    // new seventh group.
    const char* shown;
  } cases[] = {
      {"ship group 2 level: Ace", "ship group 2 level: Ace (3)"},
      {"ship group 2 level: 4", "ship group 2 level: Top Ace (4)"},
      {"ship group 2 level: top ace (4)", "ship group 2 level: Top Ace (4)"},
      {"ship group 2 craft type: TIE Bomber", "ship group 2 craft type: TIE Bomber (6)"},
      {"ship group 2 handicap: None", "ship group 2 handicap: None (0)"},
      {"ship group 2 arrival time: 1 min, 32 sec", "ship group 2 arrival time: 1 min, 30 sec"},
      {"ship group 2 arrival time: 100 min, 99 sec", "ship group 2 arrival time: 23 min, 30 sec"},
      {"ship group 2 arrival time: 0 min, 3 sec", "ship group 2 arrival time: 0 min, 6 sec"},
      {"ship group 2 arrival time: 4 minutes", "ship group 2 arrival time: 4 min, 0 sec"},
      {"ship group 4 arrival time: Initial", "ship group 4 arrival time: Initial"},
      {"ship group 2 location: X: 0.7 Y: -100 Z: 100",
       "ship group 2 location: X: 0.70 Y:-100.00 Z:100.00"},
      {"ship group 2 arrive: After ship 1", "ship group 2 arrive: After ship 1 arrives"},
      {"ship group 2 arrive: After ship 3 disabled", "ship group 2 arrive: After ship 3 disabled"},
      {"ship group 2 mothership: Ship 3", "ship group 2 mothership: Ship 3"},
      {"ship group 2 mothership: Ship 3, Warp-Out", "ship group 2 mothership: Ship 3, Warp-Out"},
      {"ship group 1 initial speed: 50%", "ship group 1 initial speed: 50%"},
      {"ship group 2 docking duration: 20 min", "ship group 2 docking duration: 20 min"},
      {"ship group 3 command: Go to Rendezvous", "ship group 3 target 1: none"},
      {"ship group 4 target 1: 5", "ship group 4 target 1: 5"},
      {"ship group 2 craft: 16", "ship group 2 craft: 16"},
      {"ship group 1 craft: 2", "ship group 1 player craft: 1"},
      {"ship group 2 special cargo: \"Plans\"", "ship group 2 special cargo: \"Plans\""},
      {"ship group 2 designation: \"a\\\"b\\\\c\\x1b\"",
       "ship group 2 designation: \"a\\\"b\\\\c\\x1b\""},
      {"object group 1 quantity: 16", "object group 1 quantity: 16"},
      {"object group 2 quantity: 16", "object group 2 quantity: 16"},
      {"object group 3 layout: Flat on edge", "object group 3 layout: Flat on edge (1)"},
      {"object group 2 type: Death Star", "object group 2 type: Death Star (49)"},
      {"mission length: 60 minutes", "mission length: 60 minutes"},
      {"mission escape pods: captured", "mission escape pods: Captured"},
      {"mission death star: On", "mission death star: On"},
      {"mission completion message 3: \"Done.\"", "mission completion message 3: \"Done.\""},
      {"mission ship groups: 7", "ship group 7 designation: \"New Group\""},
      {"briefing title: \"\"", "briefing title: \" \""},
      {"briefing flight instruction 4: \"Go.\"", "briefing flight instruction 4: \"Go.\""},
  };
  for (const auto& c : cases) {
    // A fresh demo for each case, so no line depends on what an earlier one changed.
    auto m = demo();
    std::vector<listingfault> faults = applytext(*m, c.line);
    ASSERT_TRUE(faults.empty()) << c.line << ": " << faults[0].text;
    // The added newline makes the value match up to the end of its line. Without it "target 1: 5"
    // would also be found in a line ending in 50.
    EXPECT_NE(listing(*m, true).find(std::string(c.shown) + "\n"), std::string::npos)
        << c.line << " should show " << c.shown;
  }
}

TEST(ApplyListing, SideEffectsThePromptsHave) {
  using namespace shipfield;
  // One mission is carried through all the steps below, so their order matters: later ones start
  // from what earlier ones left.
  auto m = demo();
  ASSERT_TRUE(applytext(*m, "object group 1 quantity: 9\nship group 2 mothership: None").empty());
  // The listing gives the count of the whole field, while the byte holds its side: 9 mines are
  // stored as 3.
  EXPECT_EQ(getbyte(m->obj[0], objfield::quantity), 3);  // mines along a side
  // Taking away the mothership must set both hyperspace bytes, as a group without one has no other
  // way to come or go.
  EXPECT_EQ(getbyte(m->buf[1], warpin), 1);
  EXPECT_EQ(getbyte(m->buf[1], warpout), 1);
  // Kilometres through the coordinate codec, as the prompts store them.
  ASSERT_TRUE(applytext(*m, "ship group 2 location: X: 0.7 Y: -100 Z: 100").empty());
  EXPECT_EQ(getword(m->buf[1], at(xpos, 1)), 116u);
  // 193 * 256 + 123 is 49531, which is 65536 - 16005. The Z word below is 62 * 256 + 133 = 16005,
  // so -100 and 100 km are stored as opposite 16 bit numbers.
  EXPECT_EQ(getword(m->buf[1], at(ypos, 1)), 193u << 8 | 123u);
  EXPECT_EQ(getword(m->buf[1], at(zpos, 1)), 62u << 8 | 133u);
  // Group 2 carries special cargo; emptied, no craft carries it.
  ASSERT_TRUE(applytext(*m, "ship group 2 special cargo: \"Plans\"\nship group 2 special craft: 2")
                  .empty());
  // The line counts craft from 1 and the byte from 0, so craft 2 is stored as 1.
  EXPECT_EQ(getbyte(m->buf[1], specialship), 1);
  ASSERT_TRUE(applytext(*m, "ship group 2 special cargo: \"\"").empty());
  EXPECT_EQ(getbyte(m->buf[1], specialship), nospecial);
  // Fewer groups drop the last ones.
  ASSERT_TRUE(applytext(*m, "mission ship groups: 2\nmission object groups: 0").empty());
  EXPECT_EQ(m->ships[0], 2);
  EXPECT_EQ(m->objects[0], 0);
  // The file must shrink with the counts: groups past them are not written, whatever their slots
  // still hold.
  EXPECT_EQ(fixture::bytes(missionbytes(*m)).size(), missionfile::filesize(2, 0));
  // From none, the first new group holds the player's craft; the others do not.
  ASSERT_TRUE(applytext(*m, "mission ship groups: 0").empty());
  // Applied as a separate text, since a field given twice in one text is a fault.
  ASSERT_TRUE(applytext(*m, "mission ship groups: 2").empty());
  EXPECT_EQ(getbyte(m->buf[0], playership), 1);
  EXPECT_EQ(getbyte(m->buf[1], playership), 0);
}

// An axis given as shown keeps its word exactly; a line as shown changes nothing.
TEST(ApplyListing, ValuesAsShownKeepTheirBytes) {
  using namespace shipfield;
  auto m = demo();
  const missiondata before = *m;
  // Field lines only, without the bytes lines. Values shown rounded must therefore find their way
  // back to the exact bytes.
  ASSERT_TRUE(applytext(*m, listing(before, true)).empty());
  EXPECT_EQ(missionbytes(*m), missionbytes(before));
  EXPECT_EQ(0, std::memcmp(m->brief, before.brief, sizeof before.brief));
  // Y of group 1 is -0.384 km, shown -0.38: kept, while Z is set.
  ASSERT_TRUE(applytext(*m, "ship group 1 location: X: 0.00 Y:-0.38 Z: 5").empty());
  // Encoding -0.38 afresh could give another word than the one stored for -0.384. The value is
  // compared with what the listing shows, and an axis that agrees is left alone.
  EXPECT_EQ(getword(m->buf[0], at(ypos, 1)), getword(before.buf[0], at(ypos, 1)));
  // Shows that the line was really applied, so the unchanged Y is not just the result of nothing
  // happening.
  EXPECT_NE(getword(m->buf[0], at(zpos, 1)), getword(before.buf[0], at(zpos, 1)));
  // A field's line wins over the bytes line before it.
  std::string listed = dump(before);
  // From here on this variable hides the field function of the same name, so calls such as
  // at(ypos, 1) have to stand above it.
  size_t at = listed.find("ship group 2 level: Officer (1)");
  ASSERT_NE(at, std::string::npos);
  // 31 is the length of the text searched for, "ship group 2 level: Officer (1)". It has to change
  // together with that text.
  listed.replace(at, 31, "ship group 2 level: Ace (3)");
  auto other = demo();
  ASSERT_TRUE(applytext(*other, listed).empty());
  // The bytes part of the dump was not edited and still has the old level 1. A 3 here means that
  // the field's line had the last word.
  EXPECT_EQ(getbyte(other->buf[1], level), 3);
}

TEST(ApplyListing, WrongLinesAreToldAndChangeNothing) {
  // Limits come in two kinds: group 6 is past the demo's five groups, while group 21 is past the
  // 20 a mission can hold, and each has its own message. In the bytes lines two digits make a
  // byte, so the 15 in "bytes counts" is 21 ship groups, and the four digits for the header are 2
  // bytes instead of 10.
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"ship group 2 level: Admiral",
       "ship group 2 level: \"Admiral\" is not a level (Novice, Officer, Veteran, Ace, Top Ace)"},
      {"ship group 2 level: Ace (4)",
       "ship group 2 level: \"Ace (4)\" is not a level (Novice, Officer, Veteran, Ace, Top Ace)"},
      {"ship group 2 levle: Ace",
       "no field is called \"ship group 2 levle\" (the nearest is \"ship group 2 level\")"},
      {"ship grup 2 level: Ace",
       "no field is called \"ship grup 2 level\" (the nearest is \"ship group 1 level\")"},
      // A field of several lines is named with its first.
      {"mission completion message: Well done",
       "no field is called \"mission completion message\" (the nearest is \"mission completion "
       "message 1\")"},
      // As near to the second target as to the first: the first as listed.
      {"ship group 2 target: 1",
       "no field is called \"ship group 2 target\" (the nearest is \"ship group 2 target 1\")"},
      {"just words", "\"just words\" is no field's line (NAME: VALUE, as the listing has it)"},
      {"ship group 6 level: Ace", "ship group 6 level: there are 5 ship groups"},
      {"ship group 21 level: Ace", "ship group 21 level: a mission holds 20 ship groups"},
      {"object group 101 type: Probe", "object group 101 type: a mission holds 100 object groups"},
      {"mission ship groups: 21",
       "mission ship groups: \"21\" is more than the 20 ship groups a mission holds"},
      {"mission object groups: 101",
       "mission object groups: \"101\" is more than the 100 object groups a mission holds"},
      {"ship group 1 designation: \"0123456789abcdef\"",
       "ship group 1 designation: \"0123456789abcdef\" is longer than the 15 characters the "
       "field holds"},
      {"ship group 1 cargo: \"a\\x00b\"",
       "ship group 1 cargo: \"a\\x00b\" holds a zero byte (\\x00)"},
      {"ship group 1 cargo: \"x\"\x02",
       "ship group 1 cargo: \"x\"\\x02 is not a text in double "
       "quotes (\\\" \\\\ and \\xHH for other bytes)"},
      {"ship group 1 cargo: unquoted",
       "ship group 1 cargo: unquoted is not a text in double quotes (\\\" \\\\ and \\xHH for other "
       "bytes)"},
      {"ship group 1 cargo: \"bad \\q\"",
       "ship group 1 cargo: \"bad \\q\" is not a text in double quotes (\\\" \\\\ and \\xHH for "
       "other bytes)"},
      {"ship group 2 craft: 17", "ship group 2 craft: \"17\" is not a craft count (1 to 16)"},
      {"ship group 2 waves: -1", "ship group 2 waves: \"-1\" is not a number of waves (0 to 30)"},
      {"ship group 2 player craft: 1",
       "ship group 2 player craft: \"1\": only ship group 1 has the player's craft (0 here)"},
      {"ship group 2 initial speed: 50%",
       "ship group 2 initial speed: ship group 2 has no initial speed (only ship group 1 has one)"},
      {"ship group 1 initial speed: 55%",
       "ship group 1 initial speed: \"55%\" is not an initial speed (20% to 100%, in steps of "
       "10%)"},
      {"ship group 2 location: X: 101 Y: 0 Z: 0",
       "ship group 2 location: \"X: 101 Y: 0 Z: 0\" is not a position (X: x Y: y Z: z, in "
       "kilometres from -100 to 100)"},
      {"ship group 2 location: X: nan Y: 0 Z: 0",
       "ship group 2 location: \"X: nan Y: 0 Z: 0\" is not a position (X: x Y: y Z: z, in "
       "kilometres from -100 to 100)"},
      {"ship group 2 arrival time: 101 minutes",
       "ship group 2 arrival time: \"101 minutes\" is not an arrival time (Initial, N minutes, or "
       "N "
       "min, S sec: up to 100 minutes and 99 seconds)"},
      {"ship group 4 target 1: 6",
       "ship group 4 target 1: \"6\" is not a ship group (1 to 5, or none)"},
      {"ship group 2 target 1: 1",
       "ship group 2 target 1: \"1\": Go to Rendezvous takes no target"},
      {"ship group 1 target 2: 3", "ship group 1 target 2: \"3\": there is no target 1"},
      {"ship group 2 mothership: None, Warp-In",
       "ship group 2 mothership: \"None, Warp-In\": without a mothership the group comes and goes "
       "by hyperspace (None, Warp-In, Warp-Out)"},
      {"object group 1 quantity: 8",
       "object group 1 quantity: \"8\" is not a mine field's count (the square of the mines along "
       "a side, 0 to 10: 0, 1, 4, ... 100)"},
      {"object group 2 quantity: 17",
       "object group 2 quantity: \"17\" is not a quantity (0 to 16)"},
      {"object group 2 type: 17",
       "object group 2 type: \"17\" is not an object type (a name, or its code 18 to 49)"},
      {"mission length: 0 minutes",
       "mission length: \"0 minutes\" is not a mission length (1 to 60 minutes)"},
      {"briefing title: \"0123456789012345678901234567890123456\"",
       "briefing title: \"0123456789012345678901234567890123456\" is longer than the 34 "
       "characters the field holds"},
      {"briefing flight instruction 5: \"x\"",
       "briefing flight instruction 5: the briefing has 4 of them"},
      {"briefing background page 1: \"a\\x01b\"",
       "briefing background page 1: \"a\\x01b\" holds a byte 1 (\\x01), which the briefing reads "
       "as a length"},
      {"bytes ship group 6: 00", "bytes ship group 6: there are 5 ship groups"},
      {"bytes header: 0011", "bytes header: 4 hexadecimal digits where 10 bytes take 20"},
      {"bytes counts: 15000000",
       "bytes counts: 21 ship groups and 0 object groups, more than the 20 and 100 a mission "
       "holds"},
  };
  // Read separately from each mission under test and compared with it byte by byte over the whole
  // object. This needs missiondata to hold plain values: a member with data on the heap would
  // differ in its pointers although nothing changed.
  const auto base = demo();
  for (const auto& c : cases) {
    auto m = demo();
    std::vector<listingfault> faults = applytext(*m, c.line);
    // One wrong line gives one fault and no follow-up faults. It also guards the access to the
    // first element below.
    ASSERT_EQ(faults.size(), 1u) << c.line;
    EXPECT_EQ(faults[0].line, 1);
    EXPECT_EQ(faults[0].text, c.message) << c.line;
    EXPECT_EQ(0, std::memcmp(m.get(), base.get(), sizeof *m)) << c.line;
  }
}

// All or nothing over a whole listing: good lines with bad ones set nothing,
// and each bad one is told by its line, blank and comment lines counted.
TEST(ApplyListing, EveryWrongLineOfAListingIsTold) {
  auto m = demo();
  const missiondata before = *m;
  std::vector<listingfault> faults =
      applytext(*m,
                "# a comment\n\nship group 2 level: Ace\r\nship group 2 side: Nobody\n"
                "mission length: 30 minutes\nship group 2 level: Novice\nbriefing file: not found\n"
                "mission death star: maybe\n");
  ASSERT_EQ(faults.size(), 3u);
  EXPECT_EQ(faults[0].line, 4);
  EXPECT_EQ(faults[1].line, 6);
  EXPECT_EQ(faults[1].text, "ship group 2 level: given again (first on line 3)");
  EXPECT_EQ(faults[2].line, 8);
  EXPECT_EQ(0, std::memcmp(m.get(), &before, sizeof before));
}

TEST(ApplyListing, BriefingLinesNeedABriefing) {
  // Without a .brf file, a title line that is well formed has to be refused because there is
  // nowhere to put it.
  auto m = readfiles(fixture::missionbytes(2, 1), {});
  std::vector<listingfault> faults = applytext(*m, "briefing title: \"x\"");
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].text, "briefing title: the mission has no briefing here");
}
