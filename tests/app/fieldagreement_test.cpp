// The rules between fields, run at their bounds through every place that
// reads them: the ship group's screen, the text listing, the JSON and the
// checks. Each case says what each of them makes of the same bytes, so a
// place that drifts from the others fails here, and where the screen and the
// checks read a pair of fields apart (the special craft one past the last)
// the case says so.

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/jsonlisting.h"
#include "console/scripted.h"
#include "editors/shipdisplay.h"
#include "files/readpath.h"
#include "model/checks.h"
#include "model/fields.h"
#include "model/listing.h"
#include "model/mission.h"
#include "session.h"

using namespace zandrel;
using nlohmann::json;
namespace sf = zandrel::shipfield;

namespace {

constexpr int group = 1;  // ship group 2 of the demo, which names no other group

// What each place makes of the group, from the demo with change applied.
struct seen {
  std::string row;                 // the screen's row, trimmed
  std::string listed;              // the listing's line after "ship group 2 NAME: "
  json field;                      // the JSON's field
  std::vector<std::string> found;  // the checks' findings for the group
};

seen look(const std::function<void(unsigned char*)>& change, int row, const std::string& name,
          const std::function<json(const json&)>& field) {
  scriptedsession session;
  missiondata& current = session.mission;
  pathread r = readbypath(std::string(ZANDREL_SOURCE_DIR) + "/demo/demo.xwi", current);
  EXPECT_EQ(r.how, pathread::ok);
  change(current.buf[group]);
  seen s;
  showgroup(current, group);
  s.row = rowtrimmed(row);
  std::string all = listing(current, true), lead = "ship group 2 " + name + ": ";
  size_t at = all.find(lead);
  EXPECT_NE(at, std::string::npos) << lead;
  if (at != std::string::npos) {
    at += lead.size();
    s.listed = all.substr(at, all.find('\n', at) - at);
  }
  s.field = field(json::parse(jsonlisting(current, true))["ships"][group]);
  for (const finding& f : checkmission(current, true, 0))
    if (f.where == "ship group 2") s.found.push_back(f.what);
  return s;
}

using strings = std::vector<std::string>;

// One byte value and what each place should make of it.
struct bound {
  int value;
  const char* row;
  const char* listed;
  json shown;
  strings found;
};

void agree(const seen& s, const bound& b) {
  EXPECT_EQ(s.row, b.row);
  EXPECT_EQ(s.listed, b.listed);
  EXPECT_EQ(s.field, b.shown);
  EXPECT_EQ(s.found, b.found);
}

}  // namespace

// A craft count of 2: craft 2 is the last, index 2 one past it.
TEST(FieldAgreement, SpecialCraftAgainstTheCraftCount) {
  const bound bounds[] = {
      {0, "   Special: (1)   Medals", "1", "1", {}},
      {1, "   Special: (2)   Medals", "2", "2", {}},
      // Shown as a craft by the screen, the listing and the JSON; warned of
      // by the checks, which count the craft.
      {2, "   Special: (3)   Medals", "3", "3", {"special cargo is on craft 3 of 2"}},
      {3, "   Special:       Medals", "none", "none", {"special cargo is on craft 4 of 2"}},
      {sf::nospecial, "   Special:       Medals", "none", "none", {}},
  };
  for (const auto& b : bounds) {
    SCOPED_TRACE(b.value);
    seen s = look(
        [&](unsigned char* rec) {
          setbyte(rec, sf::shipcount, 2);
          settext(rec, sf::specialcargo, "Medals");
          setbyte(rec, sf::specialship, b.value);
        },
        6, "special craft", [](const json& g) { return g["specialship"]["text"]; });
    agree(s, b);
  }
}

// Five groups: byte 4 is group 5, 40 the last byte that names a group and
// 41 the first that arrives normally.
TEST(FieldAgreement, ArriveAfterByteAroundForty) {
  const bound bounds[] = {
      {0, "   Arrive:       After ship 1 destroyed", "After ship 1 destroyed", 1, {}},
      {4, "   Arrive:       After ship 5 destroyed", "After ship 5 destroyed", 5, {}},
      {5,
       "   Arrive:       After ship 6 destroyed",
       "After ship 6 destroyed",
       6,
       {"arrives after ship group 6, which does not exist"}},
      {40,
       "   Arrive:       After ship 41 destroyed",
       "After ship 41 destroyed",
       41,
       {"arrives after ship group 41, which does not exist"}},
      {41, "   Arrive:       Normal", "Normal", nullptr, {}},
      {0xFF, "   Arrive:       Normal", "Normal", nullptr, {}},
  };
  for (const auto& b : bounds) {
    SCOPED_TRACE(b.value);
    seen s = look(
        [&](unsigned char* rec) {
          setref(rec, sf::arriveafter, b.value);
          setbyte(rec, sf::arrivecond, 2);
        },
        15, "arrive", [](const json& g) { return g["arriveafter"]; });
    agree(s, b);
  }
}

// A target past the groups: the screen leaves it out, the listing and the
// JSON show its number so that it can be seen, the checks call it an error.
TEST(FieldAgreement, TargetAgainstTheGroups) {
  const bound bounds[] = {
      {4, "   Command: Patrol; then hold -> 5", "5", 5, {}},
      {5,
       "   Command: Patrol; then hold",
       "6",
       6,
       {"target 1 names ship group 6, which does not exist"}},
      {0xFF, "   Command: Patrol; then hold", "none", nullptr, {}},
  };
  for (const auto& b : bounds) {
    SCOPED_TRACE(b.value);
    seen s = look(
        [&](unsigned char* rec) {
          setbyte(rec, sf::order, 2);
          setref(rec, sf::target1, b.value);
        },
        18, "target 1", [](const json& g) { return g["target1"]; });
    agree(s, b);
  }
}
