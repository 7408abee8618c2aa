// Three versions of a mission merged field by field: each side's own
// changes kept, the same change taken once, different ones told with their
// three values, and groups that may have moved never merged into.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "demomission.h"
#include "files/readpath.h"
#include "missionfixtures.h"
#include "model/coordinates.h"
#include "model/fields.h"
#include "model/merge.h"
#include "model/saveimage.h"

using namespace zandrel;
using namespace zandrel::fixture;

namespace {

// The mission is fully in memory when the scratch directory goes away at the end, so callers may
// keep it and copy it freely.
missiondata demo() {
  scratchdir dir;
  writefile("m.xwi", demomission());
  missiondata m;
  EXPECT_EQ(readbypath("m", m, "none").how, pathread::ok);
  return m;
}

// The group counts from 0, while the names of conflicts count from 1: setlevel(m, 1, 3) changes
// what is reported as "ship group 2 level".
void setlevel(missiondata& m, int group, int level) {
  setbyte(m.buf[group], shipfield::level, level);
}

// Group i taken out and the ones after it moved up, as a deletion does.
void deleteship(missiondata& m, int i) {
  // The copies must run upwards, so that each group is read before it is overwritten. Taking group
  // 1 out of five copies 2 to 1, 3 to 2 and 4 to 3, then sets the count to 4. The old bytes stay
  // in slot 4, beyond the count.
  for (int k = i; k + 1 < m.ships[0]; ++k) std::memcpy(m.buf[k], m.buf[k + 1], shipfield::size);
  --m.ships[0];
}

void deleteobject(missiondata& m, int j) {
  // Same order as for ships. Deleting object group 0 puts each later one a slot lower, so a slot
  // number then names a different group than in the base.
  for (int k = j; k + 1 < m.objects[0]; ++k) std::memcpy(m.obj[k], m.obj[k + 1], objfield::size);
  --m.objects[0];
}

void addship(missiondata& m) {
  // The old count is the index of the first free slot, so the copy has to come before the count
  // goes up. There must be room for one more group.
  std::memcpy(m.buf[m.ships[0]], defaultship.data(), shipfield::size);
  ++m.ships[0];
}

using edit = std::function<void(missiondata&)>;
// The edit for a side that stays equal to the base.
void none(missiondata&) {}

}  // namespace

TEST(Merge, FieldByField) {
  using namespace shipfield;
  // Conflicts are listed by field name in the order the merge reports them; an empty list means
  // the two sides must merge completely. Cases that expect a conflict have no check, as the merged
  // mission is looked at only when nothing conflicts.
  const struct {
    const char* what;
    edit ours, theirs;
    std::vector<std::string> conflicts;
    std::function<void(const missiondata&)> check;
  } cases[] = {
      {"each side its own field",
       [](missiondata& m) { setlevel(m, 1, 3); },
       [](missiondata& m) { setkm(m.buf[2], at(xpos, 1), 7.0f); },
       {},
       [](const missiondata& m) {
         EXPECT_EQ(getbyte(m.buf[1], level), 3);
         EXPECT_NEAR(getkm(m.buf[2], at(xpos, 1)), 7.0f, 0.01f);
       }},
      {"one side only",
       none,
       [](missiondata& m) { m.header[missionfile::lengthbyte] = 45; },
       {},
       [](const missiondata& m) { EXPECT_EQ(m.header[missionfile::lengthbyte], 45); }},
      {"both alike",
       [](missiondata& m) { setlevel(m, 1, 3); },
       [](missiondata& m) { setlevel(m, 1, 3); },
       {},
       [](const missiondata& m) { EXPECT_EQ(getbyte(m.buf[1], level), 3); }},
      {"both differently",
       [](missiondata& m) { setlevel(m, 1, 3); },
       [](missiondata& m) { setlevel(m, 1, 0); },
       {"ship group 2 level"},
       nullptr},
      {"the death star changed differently",
       [](missiondata& m) { m.header[missionfile::deathstarbyte] = 1; },
       [](missiondata& m) { m.header[missionfile::deathstarbyte] = 2; },
       {"mission death star"},
       nullptr},
      {"words no screen shows, on either side",
       [](missiondata& m) { m.buf[0][140] = 0x5A; },
       [](missiondata& m) {
         m.ships[1] = 0x77;
         m.obj[1][3] = 0x33;
       },
       {},
       [](const missiondata& m) {
         // The first byte was changed by our side and the other two by theirs, so all three arrive
         // only if the merge also carries bytes that have no field in the listing.
         EXPECT_EQ(m.buf[0][140], 0x5A);
         EXPECT_EQ(m.ships[1], 0x77);
         EXPECT_EQ(m.obj[1][3], 0x33);
       }},
      {"a text changed differently",
       [](missiondata& m) { settext(m.buf[0], designation, "Red"); },
       [](missiondata& m) { settext(m.buf[0], designation, "Blue"); },
       {"ship group 1 designation"},
       nullptr},
      {"a group added on one side, a field changed on the other",
       addship,
       [](missiondata& m) { setlevel(m, 1, 3); },
       {},
       [](const missiondata& m) {
         // The demo has five ship groups, so the added one is the sixth, in slot 5, and must
         // arrive byte for byte. The level from the other side still merges, since adding at the
         // end moves no group.
         EXPECT_EQ(m.ships[0], 6);
         EXPECT_EQ(0, std::memcmp(m.buf[5], defaultship.data(), shipfield::size));
         EXPECT_EQ(getbyte(m.buf[1], level), 3);
       }},
      {"a group added on one side, deleted on the other",
       addship,
       [](missiondata& m) { deleteship(m, 4); },
       {"mission ship groups"},
       nullptr},
      // Group 5's level is 0 too: the moved group must not take it for a merge.
      {"a group deleted on one side, a later one changed on the other",
       [](missiondata& m) { deleteship(m, 1); },
       [](missiondata& m) { setlevel(m, 3, 0); },
       {"ship group 4 level"},
       nullptr},
      {"a group deleted on one side, a field of it changed on the other",
       [](missiondata& m) { deleteship(m, 4); },
       [](missiondata& m) { setlevel(m, 4, 2); },
       {"ship group 5 level"},
       nullptr},
      // Object groups 2 and 3 have one owner: the moved group must not take
      // it for a merge either.
      {"an object group deleted on one side, a later one changed on the other",
       [](missiondata& m) { setbyte(m.obj[1], objfield::owner, 3); },
       [](missiondata& m) { deleteobject(m, 0); },
       {"object group 2 owner"},
       nullptr},
      {"the last group deleted, another kind changed",
       [](missiondata& m) { deleteship(m, 4); },
       [](missiondata& m) { setbyte(m.obj[0], objfield::owner, 3); },
       {},
       [](const missiondata& m) {
         // Deleting the last ship group moves no other, and object groups are counted apart from
         // ships, so both edits can be taken.
         EXPECT_EQ(m.ships[0], 4);
         EXPECT_EQ(getbyte(m.obj[0], objfield::owner), 3);
       }},
      {"the same group deleted on both sides",
       [](missiondata& m) { deleteship(m, 1); },
       [](missiondata& m) { deleteship(m, 1); },
       {},
       [](const missiondata& m) {
         missiondata want = demo();
         deleteship(want, 1);
         // Comparing the bytes to be saved covers the whole mission file, so a group removed twice
         // or a wrong count would show.
         EXPECT_EQ(missionbytes(m), missionbytes(want));
       }},
  };
  const missiondata base = demo();
  for (const auto& c : cases) {
    // Both sides start as copies of the same base, so whatever differs afterwards comes from the
    // case's own edits.
    missiondata ours = base, theirs = base, merged;
    c.ours(ours);
    c.theirs(theirs);
    std::vector<mergeconflict> found = mergemission(base, ours, theirs, merged);
    std::vector<std::string> names;
    for (const auto& f : found) names.push_back(f.field);
    EXPECT_EQ(names, c.conflicts) << c.what;
    // After an unexpected conflict the comparison of names has already failed, and checking the
    // merged mission would only add noise.
    if (c.check && found.empty()) {
      SCOPED_TRACE(c.what);
      c.check(merged);
    }
  }
}

TEST(Merge, ConflictsShowTheThreeValuesAsListed) {
  missiondata base = demo(), ours = base, theirs = base, merged;
  setlevel(ours, 1, 3);
  setlevel(theirs, 1, 0);
  // Group 5 is the last, so removing it leaves group 2 in its place and the two conflicts stay
  // independent of each other.
  deleteship(theirs, 4);
  setlevel(ours, 4, 4);
  std::vector<mergeconflict> found = mergemission(base, ours, theirs, merged);
  // Both elements are indexed below, so a different count must end the test here.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].base, "Officer (1)");
  EXPECT_EQ(found[0].ours, "Ace (3)");
  EXPECT_EQ(found[0].theirs, "Novice (0)");
  EXPECT_EQ(found[1].field, "ship group 5 level");
  // Their side has no group 5 any more and so no level to show; this text stands in for the value.
  EXPECT_EQ(found[1].theirs, "no such group");
}
