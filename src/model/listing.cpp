#include "model/listing.h"

#include <cstdio>

#include "model/arrival.h"
#include "model/bearing.h"
#include "model/briefing.h"
#include "model/escape.h"
#include "model/fields.h"
#include "model/generaltexts.h"
#include "model/objecttexts.h"
#include "model/shiptexts.h"
#include "model/vocabulary.h"

namespace zandrel {

namespace {

struct lines {
  std::string out;
  std::string section;
  void add(const char* field, const std::string& value) {
    out += section;
    out += field;
    out += ": ";
    out += value;
    out += '\n';
  }
  // A name with its code, so a code no vocabulary knows still shows.
  void code(const char* field, const char* name, int code) {
    add(field, std::string(name) + " (" + std::to_string(code) + ")");
  }
  void text(const char* field, const unsigned char* p, int n) {
    add(field, '"' + escapedtext(p, n) + '"');
  }
};

std::string number(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// A group reference by the group's number as the screens give it.
std::string reference(int index) { return index == 0xFF ? "none" : std::to_string(index + 1); }

void shipgroup(lines& l, const missiondata& m, int i) {
  using namespace shipfield;
  const unsigned char* rec = m.buf[i];
  bool first = i == 0;
  l.section = "ship group " + std::to_string(i + 1) + " ";
  l.text("designation", rec + designation, textsize);
  l.text("cargo", rec + cargo, textsize);
  l.text("special cargo", rec + specialcargo, textsize);
  int special = getbyte(rec, specialship);
  l.add("special craft", special <= getbyte(rec, shipcount) ? std::to_string(special + 1) : "none");
  l.add("craft", std::to_string(getbyte(rec, shipcount)));
  l.add("player craft", std::to_string(getbyte(rec, playership)));
  l.code("formation", formtext(getbyte(rec, formation)), getbyte(rec, formation));
  l.code("side", sidetext(getbyte(rec, side)), getbyte(rec, side));
  l.code("craft type", shiptypetext(getbyte(rec, crafttype)), getbyte(rec, crafttype));
  // The display shows nothing for no handicap and for an unknown one.
  int c = getbyte(rec, cripple);
  const char* handicap = crippletext(c);
  l.code("handicap", *handicap ? handicap : c == 0 ? "None" : "Unknown", c);
  l.add("waves", std::to_string(getbyte(rec, waves)));
  l.code("level", leveltext(getbyte(rec, level)), getbyte(rec, level));
  l.add("location", positiontext(rec, 1));
  l.add("destination", positiontext(rec, 2));
  l.add("arrival time", arrivaltext(getbyte(rec, arrivetime)));
  l.add("arrive", arrivetext(rec));
  l.add("mothership", mothertext(rec));
  l.code("color", colortext(getbyte(rec, color)), getbyte(rec, color));
  l.add(first ? "initial speed" : "docking duration", speeddocktext(rec, first));
  l.code("command", commandtext(getbyte(rec, order)), getbyte(rec, order));
  // By number whether or not the group exists, so a broken one shows.
  l.add("target 1", reference(getbyte(rec, target1)));
  l.add("target 2", reference(getbyte(rec, target2)));
  l.code("mission", missiontext(getbyte(rec, goal)), getbyte(rec, goal));
  fix f = fixof(m, i);
  l.add("bearing", number("%5.2f degrees", f.bearing));
  l.add("range", number("%5.2f kilometers", f.range));
}

void objectgroup(lines& l, const missiondata& m, int j) {
  using namespace objfield;
  const unsigned char* rec = m.obj[j];
  int type = getbyte(rec, objtype);
  l.section = "object group " + std::to_string(j + 1) + " ";
  l.code("type", objecttext(type), type);
  l.code("owner", sidetext(getbyte(rec, owner)), getbyte(rec, owner));
  l.add("location", objpositiontext(rec));
  l.add("quantity", std::to_string(objectcount(rec)));
  l.code("layout", grouplayouttext(type, getbyte(rec, layout)), getbyte(rec, layout));
}

void briefingpart(lines& l, const missiondata& m) {
  l.section = "briefing ";
  l.add("craft slots", std::to_string(m.bships[0]));
  l.text("title", m.brief + 3, titlelength(m));
  l.add("flight instructions", std::to_string(m.inst));
  for (int k = 0; k < m.inst; ++k) {
    std::string field = "flight instruction " + std::to_string(k + 1);
    l.text(field.c_str(), m.brief + m.flight[k], flightlength(m, k));
  }
  l.add("background pages", std::to_string(m.page));
  for (int k = 0; k < m.page; ++k) {
    std::string field = "background page " + std::to_string(k + 1);
    l.text(field.c_str(), m.brief + m.story[k], storylength(m, k));
  }
}

}  // namespace

std::string listing(const missiondata& m, bool briefing, const char* absent) {
  lines l;
  l.section = "mission ";
  l.add("length", lengthtext(m));
  l.add("escape pods", podstext(m));
  l.add("death star", deathstartext(m));
  for (int k = 0; k < missionfile::lines; ++k) {
    std::string field = "completion message " + std::to_string(k + 1);
    l.text(field.c_str(), m.textfinish[k], missionfile::linesize);
  }
  l.add("ship groups", std::to_string(m.ships[0]));
  l.add("object groups", std::to_string(m.objects[0]));
  for (int i = 0; i < m.ships[0] && i < shipslots; ++i) shipgroup(l, m, i);
  for (int j = 0; j < m.objects[0] && j < objectslots; ++j) objectgroup(l, m, j);
  if (briefing) {
    briefingpart(l, m);
  } else {
    l.section = "briefing ";
    l.add("file", absent);
  }
  return l.out;
}

}  // namespace zandrel
