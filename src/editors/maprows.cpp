#include "editors/maprows.h"

#include <cstdio>

#include "console/console.h"
#include "model/colors.h"
#include "model/fields.h"
#include "model/fieldtable.h"
#include "model/grouprules.h"
#include "model/mission.h"
#include "model/vocabulary.h"

namespace zandrel {

namespace {

// One piece of a row: its text, a shorter form (empty: none), how much it is
// needed (the lowest goes first), its text colour (-1: the normal one), and
// whether its first character stands as a count does on the plot.
struct piece {
  std::string text;
  std::string brief;
  int need = 0;
  int fg = -1;
  bool countfirst = false;
};

constexpr int always = 1000;  // a piece no width leaves out

int lengthof(const std::vector<piece>& pieces, const std::string& sep) {
  int n = 0, shown = 0;
  for (const piece& p : pieces) {
    if (p.need < 0) continue;
    n += static_cast<int>(p.text.size()) + (shown++ ? static_cast<int>(sep.size()) : 0);
  }
  return n;
}

// The least needed piece that can still give way: the one with a short form
// first, otherwise the one to leave out; nullptr when none is left.
piece* least(std::vector<piece>& pieces, bool shorten) {
  piece* found = nullptr;
  for (piece& p : pieces) {
    if (p.need < 0 || p.need >= always) continue;
    if (shorten && p.brief.empty()) continue;
    if (!found || p.need < found->need) found = &p;
  }
  return found;
}

// Fits the pieces into width columns from the cursor and writes them.
void fitrow(std::vector<piece> pieces, const std::string& sep, int width) {
  while (lengthof(pieces, sep) > width) {
    if (piece* p = least(pieces, true)) {
      p->text = p->brief;
      p->brief.clear();
    } else if (piece* q = least(pieces, false)) {
      q->need = -1;  // left out
    } else {
      break;
    }
  }
  int shown = 0, room = width;
  auto put = [&](const std::string& text) {
    for (char c : text)
      if (room-- > 0) conglyph(static_cast<unsigned char>(c));
  };
  for (const piece& p : pieces) {
    if (p.need < 0) continue;
    if (shown++) put(sep);
    std::string text = p.text;
    if (p.countfirst && !text.empty()) {
      userole(role::count);
      put(text.substr(0, 1));
      normalvideo();
      text.erase(0, 1);
    }
    if (p.fg >= 0) textcolor(p.fg);
    put(text);
    normalvideo();
  }
}

std::string format(const char* fmt, double a, double b, double c = 0) {
  char text[96];
  std::snprintf(text, sizeof text, fmt, a, b, c);
  return text;
}

std::vector<piece> detailpieces(const missiondata& m, const mapgroup& g, int k, int n) {
  std::vector<piece> p;
  char head[64];
  if (n > 1)
    std::snprintf(head, sizeof head, "%s %d (%d of %d here):", g.ship ? "Ship" : "Object",
                  g.group + 1, k, n);
  else
    std::snprintf(head, sizeof head, "%s %d:", g.ship ? "Ship" : "Object", g.group + 1);
  p.push_back({head, "", always});
  std::string where = format("X:%.2f Y:%.2f Z:%.2f", g.x, g.y, g.z);
  std::string brief = format("%.2f,%.2f,%.2f", g.x, g.y, g.z);
  if (!g.ship) {
    const unsigned char* rec = m.obj[g.group];
    p.push_back({fieldwords(rec, fieldtable::objecttype), "", always, mapcolor(m, g)});
    p.push_back({fieldwords(rec, fieldtable::owner), "", 40});
    p.push_back({where, brief, 80});
    return p;
  }
  const unsigned char* rec = m.buf[g.group];
  std::string name(reinterpret_cast<const char*>(rec + shipfield::designation),
                   static_cast<size_t>(textlen(rec, shipfield::designation)));
  p.push_back({name, "", always, mapcolor(m, g)});
  p.push_back({fieldwords(rec, fieldtable::crafttype), "", 50});
  p.push_back({fieldwords(rec, fieldtable::side), "", 40});
  p.push_back({where, brief, 80});
  p.push_back({fieldwords(rec, fieldtable::command), "", 70});
  for (int at : {shipfield::target1, shipfield::target2}) {
    int t = getbyte(rec, at);
    if (groupexists(t, m.ships[0])) p.push_back({"-> " + std::to_string(t + 1), "", 60});
  }
  return p;
}

}  // namespace

int mapcolor(const missiondata& m, const mapgroup& g) {
  if (g.ship) return sidecolor(getbyte(m.buf[g.group], shipfield::side));
  int c = objcolor(getbyte(m.obj[g.group], objfield::objtype));
  return c == keepcolor ? colorsof(role::plainmark).text : c;
}

// The last column stays free: nothing on the last row may make it scroll.
void drawlegend(const mapview& v, bool counts, int row) {
  std::vector<piece> p;
  p.push_back({format("col %.3g km, row %.3g km  ", v.kmcol, v.kmrow()), "", always});
  p.push_back({"Arrows pan", "", 30});
  p.push_back({"+ - zoom", "", 20});
  p.push_back({"0 fit", "", 10});
  p.push_back({"Tab pick", "", 85});
  p.push_back({"Enter edit", "", 80});
  p.push_back({"x y z view", "", 5});
  // A count as the plot shows it, and what it means.
  if (counts)
    p.push_back({"3 = 3 groups close together, + = 10 or more", "3 = 3 groups", 90, -1, true});
  p.push_back({"Esc back", "", 95});
  p.push_back({"F1 keys", "", 95});
  moveto(1, row);
  // The scale's own gap stands for the first separator.
  std::vector<piece> scale{p.front()};
  p.erase(p.begin());
  int room = thescreen().cols - 1;
  fitrow(scale, "", room);
  room -= static_cast<int>(scale.front().text.size());
  fitrow(p, ", ", room);
}

void drawdetails(const missiondata& m, const mapgroup& g, int k, int n, int row) {
  moveto(1, row);
  fitrow(detailpieces(m, g, k, n), " ", thescreen().cols - 1);
}

std::vector<std::string> detaillines(const missiondata& m, const mapgroup& g, int k, int n,
                                     int width) {
  std::vector<std::string> lines{""};
  for (const piece& p : detailpieces(m, g, k, n)) {
    std::string& last = lines.back();
    if (!last.empty() && static_cast<int>(last.size() + 1 + p.text.size()) > width)
      lines.push_back("");
    if (!lines.back().empty()) lines.back() += ' ';
    lines.back() += p.text.substr(0, static_cast<size_t>(width));
  }
  return lines;
}

}  // namespace zandrel
