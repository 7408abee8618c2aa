// The JSON listing: one document that parses, the same content as the text
// listing, codes with their names, texts as their characters with their
// exact bytes beside them.

#include <gtest/gtest.h>

#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/jsonlisting.h"
#include "console/cp437.h"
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
  // Groups numbered from 1, as the screens and the text listing number them.
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(doc["ships"][i]["group"], i + 1);
  for (size_t j = 0; j < 3; ++j) EXPECT_EQ(doc["objects"][j]["group"], j + 1);
  const json& first = doc["ships"][0];
  EXPECT_EQ(first["designation"], json({{"text", "Kestrel"}, {"bytes", "4b65737472656c"}}));
  EXPECT_EQ(first["crafttype"], json({{"code", 1}, {"text", "X-wing"}}));
  EXPECT_EQ(first["side"], json({{"code", 1}, {"text", "Alliance"}}));
  EXPECT_EQ(first["order"], json({{"code", 10}, {"text", "Patrol for Enemy"}}));
  EXPECT_EQ(first["speeddock"]["text"], "100%");
  EXPECT_EQ(first["location"]["text"], "X: 0.00 Y:-0.38 Z: 0.00");
  EXPECT_DOUBLE_EQ(first["location"]["y"].get<double>(), -0.384);
  EXPECT_EQ(first["destination"]["text"], "X: 0.00 Y: 0.00 Z: 0.00");
  EXPECT_EQ(doc["ships"][2]["target1"], 2);
  EXPECT_TRUE(doc["ships"][2]["target2"].is_null());
  EXPECT_EQ(doc["ships"][1]["speeddock"]["text"], "0 min");
  EXPECT_EQ(doc["objects"][0]["objtype"]["text"], "Class 2 Mine");
  EXPECT_EQ(doc["objects"][0]["objects"], 9);
  EXPECT_EQ(doc["header"]["length"], json({{"code", 15}, {"text", "15 minutes"}}));
  EXPECT_EQ(doc["briefing"]["title"]["text"], "Escort the Convoy to the Rendezvous");
  EXPECT_EQ(doc["briefing"]["flight"].size(), 4u);
  EXPECT_EQ(doc["briefing"]["story"].size(), 2u);
}

TEST(JsonListing, ControlBytesAsGlyphsAndBriefingNullWithoutIt) {
  missiondata m = demo();
  settext(m.buf[0], shipfield::cargo, "\x1b]0;t\x07\xff");
  std::string out = jsonlisting(m, false);
  json doc = json::parse(out);
  EXPECT_EQ(doc["ships"][0]["cargo"]["text"], "\u2190]0;t\u2022\u00a0");
  EXPECT_EQ(doc["ships"][0]["cargo"]["bytes"], "1b5d303b7407ff");
  EXPECT_EQ(out.find('\x1b'), std::string::npos);
  EXPECT_TRUE(doc["briefing"].is_null());
  setbyte(m.buf[0], shipfield::crafttype, 99);
  doc = json::parse(jsonlisting(m, true));
  EXPECT_EQ(doc["ships"][0]["crafttype"], json({{"code", 99}, {"text", "Unknown"}}));
}

namespace {

// The code points of a UTF-8 string, as a JSON reader hands it over.
std::u32string codepoints(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t u = n == 1 ? c : c & (0x7F >> n);
    for (int k = 1; k < n; ++k) u = u << 6 | (s[i + k] & 0x3F);
    out += u;
    i += n;
  }
  return out;
}

std::string hexof(const std::vector<unsigned char>& bytes) {
  std::string out;
  char two[3];
  for (unsigned char b : bytes) {
    std::snprintf(two, sizeof two, "%02x", b);
    out += two;
  }
  return out;
}

}  // namespace

// Every byte 0x00 to 0xFF in one background page, and again spread over the
// completion message and the first groups' texts (none ending in a zero byte,
// which would be cut): a JSON reader gives back each text's stored bytes, from
// its hex and from its characters through the code page, and no byte of the
// document but the line ends is a control.
TEST(JsonListing, EveryByteComesBackThroughAJsonReader) {
  missiondata m = demo();
  struct place {
    unsigned char* at;
    int size;
    std::vector<std::string> path;
  };
  using namespace shipfield;
  // The last page made 256 bytes long, within the text block held.
  const int last = m.page - 1;
  const int page = m.story[last];
  ASSERT_LE(page + 256, briefsize);
  m.brief[page - 2] = 0x00;
  m.brief[page - 1] = 0x01;
  m.blen = std::max(m.blen, page + 256L);
  const place places[] = {
      {m.textfinish[0], 64, {"textfinish", "0"}},
      {m.textfinish[1], 64, {"textfinish", "1"}},
      {m.textfinish[2], 64, {"textfinish", "2"}},
      {m.buf[0] + designation, 16, {"ships", "0", "designation"}},
      {m.buf[0] + cargo, 16, {"ships", "0", "cargo"}},
      {m.buf[0] + specialcargo, 16, {"ships", "0", "specialcargo"}},
      {m.buf[1] + designation, 16, {"ships", "1", "designation"}},
      {m.brief + page, 256, {"briefing", "story", std::to_string(last)}},
  };
  int next = 0;
  for (const auto& p : places)
    for (int i = 0; i < p.size; ++i) p.at[i] = static_cast<unsigned char>(next++);
  ASSERT_EQ(next, 512);

  std::string out = jsonlisting(m, true);
  for (unsigned char c : out) EXPECT_TRUE(c >= 0x20 || c == '\n') << int(c);
  json doc = json::parse(out);
  for (const auto& p : places) {
    const json* at = &doc;
    for (const auto& key : p.path) at = at->is_array() ? &(*at)[std::stoul(key)] : &(*at)[key];
    std::vector<unsigned char> stored(p.at, p.at + p.size);
    ASSERT_TRUE(at->is_object()) << p.path[0];
    EXPECT_EQ((*at)["bytes"], hexof(stored)) << p.path[0];
    std::vector<unsigned char> back;
    for (char32_t u : codepoints((*at)["text"].get<std::string>()))
      back.push_back(static_cast<unsigned char>(u == 0 ? 0 : cp437byte(u)));
    EXPECT_EQ(back, stored) << p.path[0];
  }
  // A letter of the PC's code page reads as itself.
  EXPECT_EQ(doc["textfinish"][2]["text"].get<std::string>().substr(0, 6), "\u00c7\u00fc\u00e9");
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
