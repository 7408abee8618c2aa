#include "app/jsonlisting.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "console/cp437.h"
#include "console/utf8.h"
#include "model/arrival.h"
#include "model/bearing.h"
#include "model/briefing.h"
#include "model/coordinates.h"
#include "model/fields.h"
#include "model/fieldtable.h"
#include "model/generaltexts.h"
#include "model/grouprules.h"
#include "model/objecttexts.h"
#include "model/shiptexts.h"
#include "model/vocabulary.h"

namespace zandrel {

namespace {

using nlohmann::json;

json coded(int code, const std::string& text) { return {{"code", code}, {"text", text}}; }

// A text as the JSON string of its characters, the bytes taken as the PC's
// code page shows them (0x82 is "é", a control byte its PC glyph), with its
// exact bytes beside it, two hex digits each, for a reader that needs them;
// trailing zero bytes left out as in the listing. Every byte but 0 has a
// glyph of its own and 0 is U+0000, so the text alone tells the bytes too.
json text(const unsigned char* p, int n) {
  while (n > 0 && p[n - 1] == 0) --n;
  static const char hex[] = "0123456789abcdef";
  std::string utf8, bytes;
  for (int i = 0; i < n; ++i) {
    utf8 += utf8of(p[i] == 0 ? U'\0' : cp437glyph(p[i]));
    bytes += hex[p[i] >> 4];
    bytes += hex[p[i] & 15];
  }
  return {{"text", utf8}, {"bytes", bytes}};
}

// Metres are what the coordinate word can tell apart: three decimals.
double km(float value) { return std::round(static_cast<double>(value) * 1000) / 1000; }
// A group by number whether or not it exists, so a broken one shows.
json reference(const unsigned char* rec, int at) {
  return namesgroup(rec, at) ? json(getbyte(rec, at) + 1) : json(nullptr);
}

// A coded field's code and its words.
json code(const unsigned char* rec, const fielddef& f) {
  return coded(getbyte(rec, f.at), fieldwords(rec, f));
}

json position(const unsigned char* rec, int k) {
  using namespace shipfield;
  return {{"x", km(getkm(rec, at(xpos, k)))},
          {"y", km(getkm(rec, at(ypos, k)))},
          {"z", km(getkm(rec, at(zpos, k)))},
          {"text", positiontext(rec, k)}};
}

json shipgroup(const missiondata& m, int i) {
  using namespace shipfield;
  const unsigned char* rec = m.buf[i];
  auto b = [rec](int at) { return getbyte(rec, at); };
  namespace ft = fieldtable;
  int special = b(specialship);
  fix f = fixof(m, i);
  return {
      {"group", i + 1},
      {"designation", text(rec + designation, textsize)},
      {"cargo", text(rec + cargo, textsize)},
      {"specialcargo", text(rec + specialcargo, textsize)},
      {"specialship", coded(special, specialshown(rec) ? std::to_string(special + 1) : "none")},
      {"shipcount", b(shipcount)},
      {"playership", b(playership)},
      {"formation", code(rec, ft::formation)},
      {"side", code(rec, ft::side)},
      {"crafttype", code(rec, ft::crafttype)},
      {"cripple", code(rec, ft::handicap)},
      {"waves", b(waves)},
      {"level", code(rec, ft::level)},
      {"location", position(rec, 1)},
      {"destination", position(rec, 2)},
      {"arrivetime", coded(b(arrivetime), arrivaltext(b(arrivetime)))},
      {"arriveafter", reference(rec, arriveafter)},
      {"arrivecond", coded(b(arrivecond), conditiontext(b(arrivecond)))},
      {"arrive", arrivetext(rec)},
      {"mothership", reference(rec, mothership)},
      {"warpin", b(warpin) == 1},
      {"warpout", b(warpout) == 1},
      {"color", code(rec, ft::color)},
      {"speeddock", coded(b(speeddock), speeddocktext(rec, i == 0))},
      {"order", code(rec, ft::command)},
      {"target1", reference(rec, target1)},
      {"target2", reference(rec, target2)},
      {"goal", code(rec, ft::goal)},
      {"bearing", km(f.bearing)},
      {"range", km(f.range)},
  };
}

json objectgroup(const missiondata& m, int j) {
  using namespace objfield;
  const unsigned char* rec = m.obj[j];
  int type = getbyte(rec, objtype);
  return {
      {"group", j + 1},
      {"objtype", code(rec, fieldtable::objecttype)},
      {"owner", code(rec, fieldtable::owner)},
      {"location",
       {{"x", km(getkm(rec, objx))},
        {"y", km(getkm(rec, objy))},
        {"z", km(getkm(rec, objz))},
        {"text", objpositiontext(rec)}}},
      {"quantity", getbyte(rec, quantity)},
      {"objects", objectcount(rec)},
      {"layout", coded(getbyte(rec, layout), grouplayouttext(type, getbyte(rec, layout)))},
  };
}

json briefingpart(const missiondata& m) {
  json flight = json::array(), story = json::array();
  for (int k = 0; k < m.inst; ++k)
    flight.push_back(text(m.brief + m.flight[k], flightlength(m, k)));
  for (int k = 0; k < m.page; ++k) story.push_back(text(m.brief + m.story[k], storylength(m, k)));
  return {{"bships", m.bships[0]},
          {"title", text(m.brief + titleat, titlelength(m))},
          {"flight", flight},
          {"story", story}};
}

}  // namespace

std::string jsonlisting(const missiondata& m, bool briefing) {
  json ships = json::array(), objects = json::array();
  for (int i = 0; i < m.ships[0] && i < shipslots; ++i) ships.push_back(shipgroup(m, i));
  for (int j = 0; j < m.objects[0] && j < objectslots; ++j) objects.push_back(objectgroup(m, j));
  json finish = json::array();
  for (const auto& line : m.textfinish) finish.push_back(text(line, fieldtable::message.width));
  json doc = {
      {"header",
       {{"length", coded(m.header[fieldtable::length.at], lengthtext(m))},
        {"pods", coded(m.header[fieldtable::pods.at], podstext(m))},
        {"deathstar", coded(m.header[fieldtable::deathstar.at], deathstartext(m))}}},
      {"textfinish", finish},
      {"ships", ships},
      {"objects", objects},
      // null: the briefing file was not found.
      {"briefing", briefing ? briefingpart(m) : json(nullptr)},
  };
  return doc.dump(2) + "\n";
}

}  // namespace zandrel
