// Copying, pasting, adding and deleting whole group records, with their
// prompts, their bounds and the random values of new groups.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include <unistd.h>

#include "app/mainmenu.h"
#include "console/console.h"
#include "console/scripted.h"
#include "editors/groupops.h"
#include "model/briefing.h"
#include "model/checks.h"
#include "model/coordinates.h"
#include "model/mission.h"
#include "model/random.h"
#include "runs.h"
#include "screens/grouplists.h"
#include "screens/loaddialog.h"
#include "session.h"

using namespace zandrel;

namespace {

using shipbytes = std::array<unsigned char, shipfield::size>;
using objbytes = std::array<unsigned char, objfield::size>;

// Every slot holds bytes of its own, none zero, and a name that tells it.
struct GroupOpsTest : ::testing::Test {
  scriptedsession session;
  missiondata& current = session.mission;
  shipbytes ship[shipslots];
  objbytes object[objectslots];

  void SetUp() override {
    resetbriefing(current);
    for (int i = 0; i < shipslots; ++i) {
      for (int b = 0; b < shipfield::size; ++b)
        current.buf[i][b] = static_cast<unsigned char>(1 + (i * 37 + b * 11) % 250);
      std::string name = "Group" + std::to_string(i + 1);
      std::memset(current.buf[i], 0, 16);
      std::memcpy(current.buf[i], name.c_str(), name.size());
      std::memcpy(ship[i].data(), current.buf[i], shipfield::size);
    }
    for (int i = 0; i < objectslots; ++i) {
      for (int b = 0; b < objfield::size; ++b)
        current.obj[i][b] = static_cast<unsigned char>(1 + (i * 53 + b * 7) % 250);
      std::memcpy(object[i].data(), current.obj[i], objfield::size);
    }
  }
  void TearDown() override { resetbriefing(current); }

  // Runs an operation; true when it returned, false when it waited for a key
  // the script did not hold.
  template <typename op_t>
  bool run(op_t op) {
    return returns(session, op);
  }

  shipbytes shipat(int i) const {
    shipbytes b;
    std::memcpy(b.data(), current.buf[i], shipfield::size);
    return b;
  }
  objbytes objat(int i) const {
    objbytes b;
    std::memcpy(b.data(), current.obj[i], objfield::size);
    return b;
  }
  // Every ship slot holds what was set up, except those named.
  void shipsunchangedbut(std::set<int> changed = {}) const {
    for (int i = 0; i < shipslots; ++i)
      if (!changed.count(i)) {
        EXPECT_EQ(shipat(i), ship[i]) << "ship slot " << i;
      }
  }
  void objectsunchangedbut(std::set<int> changed = {}) const {
    for (int i = 0; i < objectslots; ++i)
      if (!changed.count(i)) {
        EXPECT_EQ(objat(i), object[i]) << "object slot " << i;
      }
  }
};

shipbytes zeros{};

}  // namespace

TEST_F(GroupOpsTest, RecordCopiersTakeOneBasedNumbersAndIgnoreZero) {
  copyshipfunc(current, 2, 5);
  EXPECT_EQ(shipat(1), ship[4]);
  shipsunchangedbut({1});
  copyobjfunc(current, 100, 1);
  EXPECT_EQ(objat(99), object[0]);
  objectsunchangedbut({99});

  SetUp();
  for (auto [dest, src] : {std::pair{0, 3}, {3, 0}, {0, 0}, {4, 4}}) {
    copyshipfunc(current, dest, src);
    copyobjfunc(current, dest, src);
  }
  // Numbers past the slots name no record.
  for (auto [dest, src] : {std::pair{21, 1}, {1, 21}, {-1, 2}, {2, -1}})
    copyshipfunc(current, dest, src);
  for (auto [dest, src] : {std::pair{101, 1}, {1, 101}, {-1, 2}}) copyobjfunc(current, dest, src);
  shipsunchangedbut();
  objectsunchangedbut();
}

TEST_F(GroupOpsTest, CopyShipAsksSourceThenDestinationOnRow21) {
  current.ships[0] = 4;
  session.keys.line("3").line("1");
  EXPECT_TRUE(run(copyship));
  EXPECT_EQ(shipat(0), ship[2]);  // the designation goes with the record
  shipsunchangedbut({0});
  EXPECT_EQ(current.ships[0], 4);
  EXPECT_EQ(rowtrimmed(21), "  Copy ship group #: 3       to #: 1");
  EXPECT_EQ(rowtext(1).substr(27, 7), "Zandrel");
  EXPECT_EQ(rowtext(4).substr(0, 15), "  1.    Group1 ");  // the list as it was before
}

TEST_F(GroupOpsTest, CopyShipWithSourceZeroAsksNoDestination) {
  current.ships[0] = 4;
  session.keys.line("").line("2");
  EXPECT_TRUE(run(copyship));
  EXPECT_EQ(session.keys.left(), 2u);
  EXPECT_EQ(rowtrimmed(21), "  Copy ship group #:");
  shipsunchangedbut();
}

TEST_F(GroupOpsTest, CopyShipToDestinationZeroChangesNothing) {
  current.ships[0] = 4;
  session.keys.line("3").line("0");
  EXPECT_TRUE(run(copyship));
  EXPECT_EQ(session.keys.left(), 0u);
  shipsunchangedbut();
}

// Each operation puts its list up over a cleared screen: the ship list for
// the ship operations, the object list alone for the object ones.
TEST_F(GroupOpsTest, OperationsDrawTheirListOverAClearedScreen) {
  struct listcase {
    const char* name;
    void (*op)(sessiondata&);
    bool ships;
  };
  const listcase cases[] = {
      {"copy ship", onmission<copyship>, true},   {"to clipboard", copytoclip, true},
      {"from clipboard", copyfromclip, true},     {"delete ship", onmission<delship>, true},
      {"copy object", onmission<copyobj>, false}, {"delete object", onmission<delobject>, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetconsole();
    current.ships[0] = 3;
    current.objects[0] = 3;
    for (int row = 1; row <= 25; ++row) {
      moveto(1, row);
      conwrite(std::string(79, '~').c_str());
    }
    session.keys.line("0").line("0");
    EXPECT_TRUE(run(c.op));
    while (session.keys.left()) readkey();
    for (int row = 1; row <= 25; ++row)
      EXPECT_EQ(rowtext(row).find('~'), std::string::npos) << "row " << row;
    if (c.ships) {
      EXPECT_EQ(rowtext(4).substr(0, 14), "  1.    Group1");
      EXPECT_EQ(rowtext(3).substr(45), std::string(35, ' '));
    } else {
      EXPECT_EQ(rowtrimmed(1), "");
      EXPECT_EQ(rowtext(3).substr(45, 13), "Object   Type");
      EXPECT_EQ(rowtext(4).substr(0, 45), std::string(45, ' '));
    }
  }
}

TEST_F(GroupOpsTest, CopyObjectShowsOnlyTheObjectList) {
  current.objects[0] = 30;
  current.ships[0] = 3;
  session.keys.line("25").line("2");
  EXPECT_TRUE(run(copyobj));
  EXPECT_EQ(objat(1), object[24]);
  objectsunchangedbut({1});
  EXPECT_EQ(rowtrimmed(1), "");
  EXPECT_EQ(rowtrimmed(4).substr(0, 45), std::string(45, ' '));
  EXPECT_EQ(rowtext(3).substr(45, 13), "Object   Type");
  EXPECT_EQ(rowtrimmed(21), "  Copy object group #: 25    to #: 2");
}

struct boundcase {
  const char* name;
  void (*op)(sessiondata&);
  int count;  // of the groups the operation asks for
  bool objects;
  std::string keys;
  size_t left;  // keys not read when the operation returned
};

// Every number is asked with 0 and the count as its bounds: an answer past the
// count, or any answer at all when there are no groups, is asked again in place.
TEST_F(GroupOpsTest, NumbersAreAskedAgainUntilWithinZeroAndTheCount) {
  const boundcase cases[] = {
      {"copy ship, no groups", onmission<copyship>, 0, false, "1\r5\r0\r", 0},
      {"copy ship, past the count", onmission<copyship>, 4, false, "5\r20\r2\r9\r0\r", 0},
      {"copy object, no groups", onmission<copyobj>, 0, true, "1\r0\r", 0},
      {"to clipboard, no groups", copytoclip, 0, false, "1\r0\r", 0},
      {"from clipboard, past the count", copyfromclip, 3, false, "4\r0\r", 0},
      {"delete ship, no groups", onmission<delship>, 0, false, "1\r\r", 0},
      {"delete object, past the count", onmission<delobject>, 7, true, "8\r100\r0\r", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    resetconsole();
    current.ships[0] = c.objects ? 5 : c.count;
    current.objects[0] = c.objects ? c.count : 5;
    session.keys.type(c.keys);
    EXPECT_TRUE(run(c.op));
    EXPECT_EQ(session.keys.left(), c.left);
    shipsunchangedbut();
    objectsunchangedbut();
    EXPECT_EQ(current.ships[0], c.objects ? 5 : c.count);
    EXPECT_EQ(current.objects[0], c.objects ? c.count : 5);
  }
}

TEST_F(GroupOpsTest, NumberOutOfBoundsIsAskedAgainAtTheSamePlace) {
  current.ships[0] = 4;
  session.keys.line("9").line("2").line("3");
  EXPECT_TRUE(run(copyship));
  EXPECT_EQ(shipat(2), ship[1]);
  EXPECT_EQ(rowtrimmed(21), "  Copy ship group #: 2       to #: 3");
}

TEST_F(GroupOpsTest, PasteBeforeAnyCopyGivesAZeroedGroupShownAsUnknown) {
  current.ships[0] = 3;
  session.keys.line("2");
  EXPECT_TRUE(run(copyfromclip));
  EXPECT_EQ(rowtrimmed(21), "  Copy clip to which group #: 2");
  EXPECT_EQ(shipat(1), zeros);
  shipsunchangedbut({1});
  EXPECT_EQ(current.ships[0], 3);
  shiplist(current);
  EXPECT_EQ(rowtrimmed(5), "  2.               0  Unknown");
}

TEST_F(GroupOpsTest, ClipboardCarriesAGroupOntoAnother) {
  current.ships[0] = 5;
  session.keys.line("4");
  EXPECT_TRUE(run(copytoclip));
  EXPECT_EQ(rowtrimmed(21), "  Copy which ship to clipboard: 4");
  shipsunchangedbut();
  // A copy of 0 leaves the clipboard as it was.
  session.keys.line("0");
  EXPECT_TRUE(run(copytoclip));
  session.keys.line("1");
  EXPECT_TRUE(run(copyfromclip));
  EXPECT_EQ(shipat(0), ship[3]);
  shipsunchangedbut({0});
  EXPECT_EQ(current.ships[0], 5);
  // The clipboard is its own copy: changing the group does not change it.
  current.buf[3][shipfield::crafttype] = 7;
  session.keys.line("5");
  EXPECT_TRUE(run(copyfromclip));
  EXPECT_EQ(shipat(4), ship[3]);
}

// The clipboard belongs to no mission: a load leaves it alone, so a group of
// one mission can be pasted into the next.
TEST_F(GroupOpsTest, ClipboardKeepsItsGroupAcrossALoad) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("groupops" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path back = fs::current_path();
  fs::current_path(dir);
  {
    // A mission of two ship groups named "Next", no briefing file.
    std::string file(206 + 2 * shipfield::size, '\1');
    file[202] = 2;
    file[203] = 0;
    file[204] = 0;
    file[205] = 0;
    for (int i = 0; i < 2; ++i)
      file.replace(206 + i * shipfield::size, 5, std::string("Next\0", 5));
    std::ofstream("next.xwi", std::ios::binary) << file;
  }
  current.ships[0] = 3;
  session.keys.line("3");
  EXPECT_TRUE(run(copytoclip));
  std::strcpy(session.startfile, "next");
  session.keys.type("x");  // past the missing briefing
  bool loaded = run(loadfile);
  fs::current_path(back);
  fs::remove_all(dir);
  ASSERT_TRUE(loaded);
  ASSERT_EQ(current.ships[0], 2);
  ASSERT_EQ(std::string(reinterpret_cast<char*>(current.buf[0])), "Next");
  session.keys.line("2");
  EXPECT_TRUE(run(copyfromclip));
  EXPECT_EQ(shipat(1), ship[2]);
  EXPECT_EQ(current.ships[0], 2);
}

TEST_F(GroupOpsTest, DeleteInTheMiddleMovesTheLaterGroupsDown) {
  current.ships[0] = 4;
  // Group 4 arrives after group 3 and is carried by group 4 (indexes 2 and 3).
  current.buf[3][shipfield::arriveafter] = 2;
  current.buf[3][shipfield::arriveafter + 1] = 0;
  current.buf[3][shipfield::mothership] = 3;
  current.buf[3][shipfield::mothership + 1] = 0;
  std::memcpy(ship[3].data(), current.buf[3], shipfield::size);
  session.keys.line("2");
  EXPECT_TRUE(run([](missiondata& m) { delship(m); }));
  EXPECT_EQ(rowtrimmed(21), "  Delete ship group #: 2");
  EXPECT_EQ(current.ships[0], 3);
  EXPECT_EQ(shipat(0), ship[0]);
  EXPECT_EQ(shipat(1), ship[2]);
  // The moved group's references follow the groups they name: group 3 is
  // now group 2 and group 4 group 3. Nothing else of the record changes.
  shipbytes moved = ship[3];
  moved[shipfield::arriveafter] = 1;
  moved[shipfield::mothership] = 2;
  EXPECT_EQ(shipat(2), moved);
  // The slot behind the new last group keeps a copy of it as it was moved.
  EXPECT_EQ(shipat(3), ship[3]);
  shipsunchangedbut({1, 2, 3});
}

TEST_F(GroupOpsTest, DeleteTheLastGroupOnlyLowersTheCount) {
  current.ships[0] = 4;
  session.keys.line("4");
  EXPECT_TRUE(run([](missiondata& m) { delship(m); }));
  EXPECT_EQ(current.ships[0], 3);
  shipsunchangedbut();
  shiplist(current);
  EXPECT_EQ(rowtrimmed(7), "");
}

TEST_F(GroupOpsTest, DeleteObjectMovesRecordsWholeAndShowsOnlyTheObjectList) {
  current.objects[0] = 100;
  session.keys.line("1");
  EXPECT_TRUE(run(delobject));
  EXPECT_EQ(rowtrimmed(1), "");
  EXPECT_EQ(rowtrimmed(21), "  Delete space object #: 1");
  EXPECT_EQ(current.objects[0], 99);
  for (int i = 0; i < 99; ++i) EXPECT_EQ(objat(i), object[i + 1]) << "slot " << i;
  EXPECT_EQ(objat(99), object[99]);
  session.keys.line("99");
  EXPECT_TRUE(run(delobject));
  EXPECT_EQ(current.objects[0], 98);
  EXPECT_EQ(objat(98), object[99]);
}

TEST_F(GroupOpsTest, DeleteKeepsTheSecondByteOfTheCount) {
  current.ships[0] = 2;
  current.ships[1] = 0x55;
  current.objects[0] = 2;
  current.objects[1] = 0x66;
  session.keys.line("1");
  EXPECT_TRUE(run([](missiondata& m) { delship(m); }));
  session.keys.line("1");
  EXPECT_TRUE(run(delobject));
  EXPECT_EQ(current.ships[0], 1);
  EXPECT_EQ(current.ships[1], 0x55);
  EXPECT_EQ(current.objects[0], 1);
  EXPECT_EQ(current.objects[1], 0x66);
}

// The draws of a seed, as the operations are to consume them.
std::vector<int> draws(unsigned seed, int n) {
  randomgen g;
  g.seed(seed);
  std::vector<int> r;
  for (int i = 0; i < n; ++i) r.push_back(g.draw());
  return r;
}

TEST_F(GroupOpsTest, AddShipGivesTheTemplateWithOneRandomXFineByte) {
  current.ships[0] = 15;
  auto r = draws(77, 2);
  session.random.seed(77);
  addship(session);
  EXPECT_EQ(current.ships[0], 16);
  shipbytes expected = defaultship;
  expected[shipfield::xpos] = static_cast<unsigned char>(r[0] * 251 / 32768);
  EXPECT_EQ(shipat(15), expected);
  shipsunchangedbut({15});
  // One draw, no more.
  EXPECT_EQ(session.random.draw(), r[1]);
}

TEST_F(GroupOpsTest, AddShipIsRefusedFromSixteenGroupsWithoutADraw) {
  for (int count : {16, 17, 20}) {
    SCOPED_TRACE(count);
    current.ships[0] = count;
    auto r = draws(5, 1);
    session.random.seed(5);
    addship(session);
    EXPECT_EQ(current.ships[0], count);
    EXPECT_EQ(session.random.draw(), r[0]);
  }
  shipsunchangedbut();
}

// A group beyond the briefing's craft entries has none of its own (the save
// keeps the briefing's length): the add says so in the check's words, only
// when it added a group to a mission whose briefing was read.
TEST_F(GroupOpsTest, AddShipTellsWhenTheBriefingHasNoCraftEntryForTheNewGroup) {
  struct addcase {
    const char* name;
    int count, entries;
    bool briefing;
    const char* said;
  };
  const addcase cases[] = {
      {"an entry left", 3, 4, true, ""},
      {"the last entry taken", 4, 4, true,
       "The briefing has 4 craft slots for 5 ship groups: the new one has none."},
      {"the sixteenth group", 15, 12, true,
       "The briefing has 12 craft slots for 16 ship groups: the new one has none."},
      {"refused at sixteen", 16, 12, true, ""},
      {"no briefing read", 4, 2, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    current.ships[0] = static_cast<unsigned char>(c.count);
    current.bships[0] = static_cast<unsigned char>(c.entries);
    current.briefloaded = c.briefing;
    std::string said = addship(session);
    EXPECT_EQ(said, c.said);
    // The check finds the same words for the mission as it now stands.
    bool found = false;
    for (const finding& f : checkmission(current, true)) {
      if (f.where == "briefing" && said.find(f.what) != std::string::npos) found = true;
    }
    EXPECT_EQ(found, !said.empty());
  }
}

TEST_F(GroupOpsTest, AddAfterDeleteGivesTheTemplateNotTheStaleCopy) {
  current.ships[0] = 3;
  session.keys.line("1");
  EXPECT_TRUE(run([](missiondata& m) { delship(m); }));
  EXPECT_EQ(shipat(2), ship[2]);  // the stale copy
  addship(session);
  EXPECT_EQ(current.ships[0], 3);
  shipbytes got = shipat(2);
  got[shipfield::xpos] = 0;
  EXPECT_EQ(got, defaultship);
  shiplist(current);
  EXPECT_EQ(rowtrimmed(6), "  3.    New Group  3  TIE Fighter");
}

TEST_F(GroupOpsTest, NewShipGroupStartsAtAnXFromZeroToOneAndAHalfKilometres) {
  session.random.seed(1234);
  std::set<int> seen;
  for (int i = 0; i < 4000; ++i) {
    current.ships[0] = 0;
    addship(session);
    int fine = current.buf[0][shipfield::xpos];
    seen.insert(fine);
    EXPECT_EQ(current.buf[0][shipfield::xpos + 1], 0);
    float km = coordtokm(current.buf[0][shipfield::xpos], current.buf[0][shipfield::xpos + 1]);
    ASSERT_GE(km, 0.0f);
    ASSERT_LE(km, 1.5f + 1e-5f);
  }
  // Y and Z are the template's.
  EXPECT_EQ(current.buf[0][shipfield::ypos], defaultship[shipfield::ypos]);
  EXPECT_EQ(current.buf[0][shipfield::ypos + 1], defaultship[shipfield::ypos + 1]);
  EXPECT_EQ(current.buf[0][shipfield::zpos], 0);
  EXPECT_EQ(*seen.begin(), 0);
  EXPECT_EQ(*seen.rbegin(), 250);
  EXPECT_GT(seen.size(), 240u);
}

TEST_F(GroupOpsTest, AddObjectDrawsSixThenThreeThenOne) {
  current.objects[0] = 99;
  auto r = draws(4242, 11);
  session.random.seed(4242);
  addobject(session);
  EXPECT_EQ(current.objects[0], 100);
  objbytes expected = defaultobject;
  for (int b = 0; b < 6; ++b) expected[58 + b] = static_cast<unsigned char>(r[b] * 2 / 32768);
  for (int k = 0; k < 3; ++k)
    expected[58 + 2 * k] += static_cast<unsigned char>(r[6 + k] * 255 / 32768);
  expected[objfield::objtype] = static_cast<unsigned char>(26 + r[9] * 8 / 32768);
  EXPECT_EQ(objat(99), expected);
  objectsunchangedbut({99});
  EXPECT_EQ(session.random.draw(), r[10]);
  // At 100 nothing more is added and nothing drawn.
  auto next = draws(9, 1);
  session.random.seed(9);
  addobject(session);
  EXPECT_EQ(current.objects[0], 100);
  EXPECT_EQ(objat(99), expected);
  EXPECT_EQ(session.random.draw(), next[0]);
}

TEST_F(GroupOpsTest, NewObjectGroupIsOneAsteroidAtARandomPlace) {
  session.random.seed(99);
  std::set<int> types, coarse;
  int finemax = 0;
  for (int i = 0; i < 4000; ++i) {
    current.objects[0] = 0;
    addobject(session);
    types.insert(current.obj[0][objfield::objtype]);
    for (int at : {objfield::objx, objfield::objy, objfield::objz}) {
      coarse.insert(current.obj[0][at + 1]);
      finemax = std::max<int>(finemax, current.obj[0][at]);
      float km = coordtokm(current.obj[0][at], current.obj[0][at + 1]);
      ASSERT_GE(km, 0.0f);
      ASSERT_LE(km, 3.13f + 1e-5f);
    }
    // Owner, layout, quantity and the bytes no field owns are the template's.
    for (int b = 0; b < objfield::size; ++b)
      if (b != objfield::objtype && (b < 58 || b > 63)) {
        ASSERT_EQ(current.obj[0][b], defaultobject[b]) << "byte " << b;
      }
  }
  EXPECT_EQ(types, (std::set<int>{26, 27, 28, 29, 30, 31, 32, 33}));
  EXPECT_EQ(coarse, (std::set<int>{0, 1}));
  EXPECT_GE(finemax, 250);
  current.objects[0] = 1;
  clearscreen();
  objectlist(current);
  EXPECT_EQ(rowtext(4).substr(54, 9), "Asteroid ");
}

TEST_F(GroupOpsTest, MainMenuRunsTheOperationsAndRedrawsTheLists) {
  session.fresh();
  auto r = draws(31, 3);
  ASSERT_EQ((std::set<int>{r[0] * 251 / 32768, r[1] * 251 / 32768, r[2] * 251 / 32768}).size(), 3u);
  session.random.seed(31);
  session.keys.type("..");                                        // item 7: Add Ship,
  for (int i = 0; i < 3; ++i) session.keys.press(key::enter);     // three times
  session.keys.type("+").press(key::enter);                       // item 8: Add Object
  session.keys.type("c").line("2");                               // group 2 to the clipboard
  session.keys.type("v").line("1");                               // and onto group 1
  session.keys.type(",-").press(key::enter).line("3").line("2");  // item 4: Copy Ship 3 to 2
  session.keys.type("...+").press(key::enter).line("1");          // item 11: Delete Object 1
  session.keys.type("-").press(key::enter).line("3");             // item 10: Delete Ship 3
  session.keys.press(key::esc);
  ASSERT_TRUE(returns(session, mainmenu)) << "the menu did not return";
  EXPECT_EQ(current.ships[0], 2);
  EXPECT_EQ(current.objects[0], 0);
  EXPECT_EQ(session.clip[shipfield::xpos], r[1] * 251 / 32768);
  EXPECT_EQ(current.buf[0][shipfield::xpos], r[1] * 251 / 32768);
  EXPECT_EQ(current.buf[1][shipfield::xpos], r[2] * 251 / 32768);
  EXPECT_EQ(rowtrimmed(4), "  1.    New Group  3  TIE Fighter");
  EXPECT_EQ(rowtrimmed(5), "  2.    New Group  3  TIE Fighter");
  EXPECT_EQ(rowtrimmed(6), "");
  EXPECT_EQ(rowtrimmed(1).substr(27), "Zandrel");
  EXPECT_EQ(rowtext(3).substr(45, 13), "Object   Type");
  EXPECT_EQ(rowtrimmed(4).size(), 33u);  // no object listed any more
}
