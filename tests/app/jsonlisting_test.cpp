// The JSON listing: one document that parses, the same content as the text
// listing, codes with their names, texts escaped as in the listing.

#include <gtest/gtest.h>

#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "app/jsonlisting.h"
#include "files/readpath.h"
#include "model/fields.h"
#include "model/mission.h"

using namespace zandrel;
using nlohmann::json;

namespace {

missiondata demo() {
  missiondata m;
  pathread r = readbypath(std::string(ZANDREL_SOURCE_DIR) + "/demo/demo.xwi", m);
  EXPECT_EQ(r.how, pathread::ok);
  return m;
}

}  // namespace

TEST(JsonListing, DemoFieldsByNameWithCodeAndText) {
  json doc = json::parse(jsonlisting(demo(), true));
  ASSERT_EQ(doc["ships"].size(), 5u);
  ASSERT_EQ(doc["objects"].size(), 3u);
  const json& first = doc["ships"][0];
  EXPECT_EQ(first["designation"], "Kestrel");
  EXPECT_EQ(first["crafttype"], json({{"code", 1}, {"text", "X-wing"}}));
  EXPECT_EQ(first["side"], json({{"code", 1}, {"text", "Alliance"}}));
  EXPECT_EQ(first["order"], json({{"code", 10}, {"text", "Patrol for Enemy"}}));
  EXPECT_EQ(first["speeddock"]["text"], "100%");
  EXPECT_EQ(first["location"]["text"], "X: 0.00 Y:-0.38 Z: 0.00");
  EXPECT_DOUBLE_EQ(first["location"]["y"].get<double>(), -0.384);
  EXPECT_EQ(doc["ships"][2]["target1"], 2);
  EXPECT_TRUE(doc["ships"][2]["target2"].is_null());
  EXPECT_EQ(doc["ships"][1]["speeddock"]["text"], "0 min");
  EXPECT_EQ(doc["objects"][0]["objtype"]["text"], "Class 2 Mine");
  EXPECT_EQ(doc["objects"][0]["objects"], 9);
  EXPECT_EQ(doc["header"]["length"], json({{"code", 15}, {"text", "15 minutes"}}));
  EXPECT_EQ(doc["briefing"]["title"], "Escort the Convoy to the Rendezvous");
  EXPECT_EQ(doc["briefing"]["flight"].size(), 4u);
  EXPECT_EQ(doc["briefing"]["story"].size(), 2u);
}

TEST(JsonListing, UnprintableBytesEscapedAndBriefingNullWithoutIt) {
  missiondata m = demo();
  settext(m.buf[0], shipfield::cargo, "\x1b]0;t\x07\xff");
  json doc = json::parse(jsonlisting(m, false));
  EXPECT_EQ(doc["ships"][0]["cargo"], "\\x1b]0;t\\x07\\xff");
  EXPECT_TRUE(doc["briefing"].is_null());
  setbyte(m.buf[0], shipfield::crafttype, 99);
  doc = json::parse(jsonlisting(m, true));
  EXPECT_EQ(doc["ships"][0]["crafttype"], json({{"code", 99}, {"text", "Unknown"}}));
}

// The JSON takes the bounds the text listing and the screens take: the
// special craft named up to one past the count, an arrive-after byte up to 40.
TEST(JsonListing, SpecialCraftAndArriveAfterAtTheirBounds) {
  missiondata m = demo();
  ASSERT_EQ(m.buf[1][shipfield::shipcount], 2);
  struct bound {
    int special, after;
    const char* specialtext;
    json afterjson;
  };
  const bound bounds[] = {{2, 40, "3", json(41)}, {3, 41, "none", json(nullptr)}};
  for (const auto& b : bounds) {
    SCOPED_TRACE(b.special);
    setbyte(m.buf[1], shipfield::specialship, b.special);
    setref(m.buf[1], shipfield::arriveafter, b.after);
    json group = json::parse(jsonlisting(m, true))["ships"][1];
    EXPECT_EQ(group["specialship"]["text"], b.specialtext);
    EXPECT_EQ(group["arriveafter"], b.afterjson);
  }
}
