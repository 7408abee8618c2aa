// Deleting a ship group: the other groups' references follow the groups they
// name, a reference to the deleted group becomes none with the values the
// prompts write for none, and the menu says what changed.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/mainmenu.h"
#include "console/console.h"
#include "console/keys.h"
#include "console/scripted.h"
#include "demomission.h"
#include "editors/groupops.h"
#include "faultinjection.h"
#include "missionfixtures.h"
#include "model/fields.h"
#include "model/mission.h"
#include "model/saveimage.h"
#include "runs.h"
#include "screens/loaddialog.h"
#include "session.h"

using namespace zandrel;
using namespace zandrel::shipfield;

namespace {

// A word of a group's record; groups numbered from 1 as the lists show them.
struct word {
  int group;
  int at;
  unsigned value;
};

void put(missiondata& m, const word& w) {
  m.buf[w.group - 1][w.at] = static_cast<unsigned char>(w.value & 0xFF);
  m.buf[w.group - 1][w.at + 1] = static_cast<unsigned char>(w.value >> 8);
}

struct deletecase {
  const char* name;
  int count;
  int deleted;
  std::vector<word> before;  // numbered as before the delete
  std::vector<word> after;   // numbered as after it; every other byte as moved
  std::string note;
};

std::string said;  // what the last delete left for the menu's note

void PrintTo(const deletecase& c, std::ostream* os) { *os << c.name; }

const deletecase cases[] = {
    {"a later target follows its group down",
     5,
     2,
     {{3, target1, 3}},
     {{2, target1, 2}},
     "1 reference renumbered."},
    {"an earlier reference is kept as stored, high byte included",
     5,
     2,
     {{4, arriveafter, 0x3300}, {4, arrivecond, 2}, {5, mothership, 0x4400}, {5, warpin, 0}},
     {{3, arriveafter, 0x3300}, {3, arrivecond, 2}, {4, mothership, 0x4400}, {4, warpin, 0}},
     ""},
    {"a renumbered reference gets the high byte the editor writes",
     5,
     2,
     {{4, target1, 0x5503}, {4, target2, 0x6604}},
     {{3, target1, 0x0002}, {3, target2, 0x0003}},
     "2 references renumbered."},
    {"arriving after the deleted group arrives normally",
     5,
     3,
     {{5, arriveafter, 2}, {5, arrivecond, 4}},
     {{4, arriveafter, 0xFFFF}, {4, arrivecond, 0}},
     "1 reference to ship group 3 cleared."},
    {"carried by the deleted group: no mothership, hyperspace both ways",
     5,
     1,
     {{3, mothership, 0}, {3, warpin, 0}, {3, warpout, 0}},
     {{2, mothership, 0xFFFF}, {2, warpin, 1}, {2, warpout, 1}},
     "1 reference to ship group 1 cleared."},
    {"the first target cleared: the second moves up",
     5,
     2,
     {{4, target1, 1}, {4, target2, 4}},
     {{3, target1, 3}, {3, target2, 0xFFFF}},
     "1 reference to ship group 2 cleared, 1 renumbered."},
    {"the second target cleared, the first kept",
     5,
     5,
     {{2, target1, 0}, {2, target2, 4}},
     {{2, target1, 0}, {2, target2, 0xFFFF}},
     "1 reference to ship group 5 cleared."},
    {"both targets on the deleted group",
     4,
     2,
     {{1, target1, 1}, {1, target2, 1}},
     {{1, target1, 0xFFFF}, {1, target2, 0xFFFF}},
     "2 references to ship group 2 cleared."},
    {"a none-like second target stays where it is",
     4,
     2,
     {{3, target1, 1}, {3, target2, 0x66FF}},
     {{2, target1, 0xFFFF}, {2, target2, 0x66FF}},
     "1 reference to ship group 2 cleared."},
    {"bytes the screens take as none or Normal are kept",
     5,
     1,
     {{2, arriveafter, 0x7729},
      {2, arrivecond, 3},
      {3, mothership, 0x12FF},
      {3, warpin, 0},
      {4, target1, 0x00FF},
      {4, target2, 0x00FF}},
     {{1, arriveafter, 0x7729},
      {1, arrivecond, 3},
      {2, mothership, 0x12FF},
      {2, warpin, 0},
      {3, target1, 0x00FF},
      {3, target2, 0x00FF}},
     ""},
    {"references past the groups of the mission are kept",
     5,
     2,
     {{3, target1, 0x4405}, {3, arriveafter, 40}, {4, mothership, 0x0013}},
     {{2, target1, 0x4405}, {2, arriveafter, 40}, {3, mothership, 0x0013}},
     ""},
    {"a reference to the last group, deleted last, is cleared",
     3,
     3,
     {{1, arriveafter, 2}, {1, arrivecond, 1}, {2, arriveafter, 0}},
     {{1, arriveafter, 0xFFFF}, {1, arrivecond, 0}, {2, arriveafter, 0}},
     "1 reference to ship group 3 cleared."},
    {"a group that names itself still names itself",
     5,
     1,
     {{3, target1, 2}, {3, arriveafter, 2}, {3, mothership, 2}},
     {{2, target1, 1}, {2, arriveafter, 1}, {2, mothership, 1}},
     "3 references renumbered."},
    {"every field of every group at once",
     6,
     3,
     {{1, target1, 2},
      {1, target2, 5},
      {2, arriveafter, 3},
      {4, mothership, 2},
      {4, warpout, 0},
      {5, arriveafter, 2},
      {6, target1, 4}},
     {{1, target1, 4},
      {1, target2, 0xFFFF},
      {2, arriveafter, 2},
      {3, mothership, 0xFFFF},
      {3, warpout, 1},
      {4, arriveafter, 0xFFFF},
      {5, target1, 3}},
     "3 references to ship group 3 cleared, 3 renumbered."},
};

// Every slot holds the template, its designation telling the slot.
missiondata templates() {
  missiondata m;
  for (int i = 0; i < shipslots; ++i) {
    std::memcpy(m.buf[i], defaultship.data(), size);
    settext(m.buf[i], designation, ("Group" + std::to_string(i + 1)).c_str());
  }
  return m;
}

struct DeleteShipTest : ::testing::TestWithParam<deletecase> {
  scriptedsession session;
  missiondata& current = session.mission;
};

TEST_P(DeleteShipTest, ReferencesFollowTheirGroups) {
  const deletecase& c = GetParam();
  current = templates();
  current.ships[0] = static_cast<unsigned char>(c.count);
  for (const word& w : c.before) put(current, w);
  const missiondata was = current;
  missiondata expected = templates();
  for (int g = 1; g < c.count; ++g)
    std::memcpy(expected.buf[g - 1], was.buf[g < c.deleted ? g - 1 : g], size);
  for (const word& w : c.after) put(expected, w);

  session.keys.line(std::to_string(c.deleted));
  ASSERT_TRUE(returns([&] { said = delship(current); }));

  EXPECT_EQ(current.ships[0], c.count - 1);
  for (int g = 1; g < c.count; ++g)
    for (int b = 0; b < size; b += 2)
      EXPECT_EQ(getword(current.buf[g - 1], b), getword(expected.buf[g - 1], b))
          << "group " << g << " offset " << b;
  EXPECT_EQ(said, c.note);
  // The clipboard is another mission's as much as this one's.
  for (unsigned char b : session.clip) EXPECT_EQ(b, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeleteShipTest, ::testing::ValuesIn(cases));

// Through the menu on the demo mission, where ship groups 3 and 4 escort
// group 2: the note stands on row 24 until the next key, a save writes the
// followed references, and undo brings them back.
TEST(DeleteShipMenuTest, NoteUntilAKeyTheSavedBytesAndUndo) {
  scriptedsession session;
  missiondata& current = session.mission;
  fixture::scratchdir dir;
  fixture::writefile("demo.xwi", fixture::demomission());
  fixture::writefile("demo.brf", fixture::demobriefing());
  std::strcpy(session.startfile, "demo");
  loadfile(session);
  // Group 5 also arrives after group 4 (index 3) once it is attacked.
  put(current, {5, arriveafter, 3});
  put(current, {5, arrivecond, 3});
  const missiondata was = current;

  fixture::steppedkeys keys;
  useterminal(&keys);
  std::string note, later, undone;
  fixture::bytes image;
  for (int k : {int{'.'}, int{'.'}, int{'.'}, key::enter, int{'2'}, key::enter})
    keys.key(k);  // Delete Ship 2
  keys.then([&] {
    note = rowtrimmed(24);
    image = missionbytes(current);
  });
  keys.key('s');
  keys.then([&] { later = rowtrimmed(24); });
  keys.key('u');
  keys.then([&] { undone = rowtrimmed(24); });
  EXPECT_FALSE(returns(session, mainmenu));
  useterminal(nullptr);

  EXPECT_EQ(note.substr(std::min<size_t>(29, note.size())),
            "2 references to ship group 2 cleared, 1 renumbered.");
  // The key took the note away; the save's own word stands there now.
  EXPECT_EQ(later.find("cleared"), std::string::npos) << later;
  EXPECT_NE(later.find("File written."), std::string::npos) << later;
  const fixture::bytes saved = fixture::readfile("demo.xwi");
  EXPECT_EQ(saved, image);
  auto at = [&](int group, int field) {
    size_t o = missionfile::shipat(group - 1) + field;
    return o + 1 < saved.size() ? saved[o] | saved[o + 1] << 8 : -1;
  };
  EXPECT_EQ(at(2, target1), 0xFFFF);  // the former group 3
  EXPECT_EQ(at(3, target1), 0xFFFF);  // the former group 4
  EXPECT_EQ(at(4, arriveafter), 2);   // the former group 5, after the former group 4
  EXPECT_EQ(at(4, arrivecond), 3);

  EXPECT_EQ(undone.substr(std::min<size_t>(29, undone.size())), "Undone: Delete Ship.");
  EXPECT_EQ(current.ships[0], 5);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(std::memcmp(current.buf[i], was.buf[i], size), 0) << "group " << i + 1;
}

}  // namespace
