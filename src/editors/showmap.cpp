#include "editors/showmap.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "console/console.h"
#include "console/keys.h"
#include "editors/editgroup.h"
#include "editors/editobj.h"
#include "model/colors.h"
#include "model/fields.h"
#include "model/mapgroups.h"
#include "model/mapview.h"
#include "model/mission.h"
#include "model/vocabulary.h"
#include "screens/keyhelp.h"

namespace zandrel {

namespace {

// The map takes the whole window (at least 80 x 24): row 1 is the title,
// the plot takes the rows from 2 to the third-last, the legend the
// second-last and the chosen group's details the last. Every other screen
// has 80 x 25, so the editors opened from here get that size back.
constexpr int titlerow = 1;
constexpr int firstrow = 2;
int legendrow() { return thescreen().lines - 1; }
int detailrow() { return thescreen().lines; }
int lastcol() { return thescreen().cols; }

constexpr int pancols = 10;
constexpr int panrows = 5;
constexpr double zoomstep = 2;

// Code page 437 glyphs.
constexpr unsigned char objectmark = 0x04;  // a diamond
constexpr unsigned char pathdot = 0xFA;     // a middle dot
constexpr unsigned char arrowup = 0x18;
constexpr unsigned char arrowdown = 0x19;
constexpr unsigned char arrowright = 0x1A;
constexpr unsigned char arrowleft = 0x1B;

int col(color c) { return static_cast<int>(c); }

struct mapstate {
  mapview view;
  int chosen = 0;  // index in the groups; meaningless without groups
};

place placeof(const mapview& v, const mapgroup& g) { return onplane(v.seen, g.x, g.y, g.z); }

int colorof(const mapgroup& g) {
  if (g.ship) return sidecolor(getbyte(current.buf[g.group], shipfield::side));
  int c = objcolor(getbyte(current.obj[g.group], objfield::objtype));
  return c == keepcolor ? col(color::lightgray) : c;
}

void fitall(mapview& v, const std::vector<mapgroup>& groups) {
  std::vector<place> places;
  for (const mapgroup& g : groups) places.push_back(placeof(v, g));
  fit(v, places);
}

// Writes program text from the cursor, stopping short of the last column so
// nothing on the last row can make the screen scroll.
void bounded(const char* text) {
  for (; *text && curx() < lastcol(); ++text) conglyph(static_cast<unsigned char>(*text));
}

void boundedf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void boundedf(const char* fmt, ...) {
  char text[screen::maxwidth + 1];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  bounded(text);
}

void putcell(cellpos c, unsigned char glyph) {
  moveto(c.col + 1, c.row + firstrow);
  conglyph(glyph);
}

unsigned char arrowfor(heading h) {
  switch (h) {
    case heading::left: return arrowleft;
    case heading::right: return arrowright;
    case heading::up: return arrowup;
    case heading::down: return arrowdown;
    case heading::none: break;
  }
  return ' ';
}

// One group's own mark: its number (two cells from group 10 on, the second
// only where no other mark stands), the object mark, or an edge arrow.
void drawmark(const mapview& v, const mapgroup& g, cellpos c, bool secondfree) {
  heading h = headingof(v, c);
  cellpos at = ontoedge(v, c);
  if (h != heading::none) {
    putcell(at, arrowfor(h));
  } else if (!g.ship) {
    putcell(at, objectmark);
  } else {
    char number[12];
    std::snprintf(number, sizeof number, "%d", g.group + 1);
    putcell(at, static_cast<unsigned char>(number[0]));
    if (number[1] && secondfree && at.col + 1 < v.cols)
      conglyph(static_cast<unsigned char>(number[1]));
  }
}

std::vector<int> groupsat(const std::vector<cellpos>& cells, const mapview& v, cellpos c) {
  std::vector<int> here;
  for (size_t i = 0; i < cells.size(); ++i)
    if (ontoedge(v, cells[i]) == c) here.push_back(static_cast<int>(i));
  return here;
}

void drawplot(const mapstate& s, const std::vector<mapgroup>& groups) {
  const mapview& v = s.view;
  std::vector<cellpos> cells;
  for (const mapgroup& g : groups) cells.push_back(cellof(v, placeof(v, g)));
  // Every cell a mark stands on, so a path or a second digit never covers one.
  std::vector<bool> taken(static_cast<size_t>(v.cols) * v.rows, false);
  auto index = [&](cellpos c) { return static_cast<size_t>(c.row) * v.cols + c.col; };
  for (cellpos c : cells) taken[index(ontoedge(v, c))] = true;

  for (const mapgroup& g : groups) {
    if (!g.hasdest) continue;
    textcolor(colorof(g));
    for (cellpos c : pathcells(v, placeof(v, g), onplane(v.seen, g.destx, g.desty, g.destz)))
      if (!taken[index(c)]) putcell(c, pathdot);
  }

  for (size_t i = 0; i < groups.size(); ++i) {
    cellpos at = ontoedge(v, cells[i]);
    std::vector<int> here = groupsat(cells, v, at);
    if (here.front() != static_cast<int>(i)) continue;  // drawn with the first one there
    bool chosenhere = false;
    for (int k : here) chosenhere = chosenhere || k == s.chosen;
    cellpos next{at.col + 1, at.row};
    bool secondfree = inside(v, next) && !taken[index(next)];
    if (chosenhere) {
      // The chosen group shows itself even in a shared cell, on blue.
      textbackground(col(color::blue));
      textcolor(colorof(groups[s.chosen]));
      drawmark(v, groups[s.chosen], cells[s.chosen], secondfree);
    } else if (here.size() > 1) {
      textbackground(col(color::lightgray));
      textcolor(col(color::black));
      putcell(at, here.size() > 9 ? '+' : static_cast<unsigned char>('0' + here.size()));
    } else {
      textcolor(colorof(groups[i]));
      drawmark(v, groups[i], cells[i], secondfree);
    }
    normalvideo();
  }
  normalvideo();
}

const char* planetext(plane p) {
  switch (p) {
    case plane::xz: return "X across, Z up (from the side)";
    case plane::yz: return "Y across, Z up (from the side)";
    case plane::xy: break;
  }
  return "X across, Y up (from above)";
}

void drawtitle(const mapview& v) {
  moveto(1, titlerow);
  textcolor(col(color::white));
  conwrite("Map");
  normalvideo();
  outwrite("  ");
  outwrite(planetext(v.seen));
  boundedf("   centre %.2f, %.2f km", v.across, v.up);
}

void drawlegend(const mapview& v) {
  moveto(1, legendrow());
  boundedf("col %.3g km, row %.3g km  ", v.kmcol, v.kmrow());
  bounded("Arrows pan, + - zoom, 0 fit, Tab pick, Enter edit, x y z");
}

void drawdetails(const mapstate& s, const std::vector<mapgroup>& groups) {
  moveto(1, detailrow());
  if (groups.empty()) {
    bounded("No groups in this mission.");
    return;
  }
  const mapgroup& g = groups[s.chosen];
  std::vector<cellpos> cells;
  for (const mapgroup& e : groups) cells.push_back(cellof(s.view, placeof(s.view, e)));
  std::vector<int> here = groupsat(cells, s.view, ontoedge(s.view, cells[s.chosen]));
  char text[screen::maxwidth + 1];
  std::snprintf(text, sizeof text, "%s %d", g.ship ? "Ship" : "Object", g.group + 1);
  bounded(text);
  if (here.size() > 1) {
    int k = 0;
    while (here[k] != s.chosen) ++k;
    std::snprintf(text, sizeof text, " (%d of %zu here)", k + 1, here.size());
    bounded(text);
  }
  bounded(": ");
  if (g.ship) {
    const unsigned char* rec = current.buf[g.group];
    textcolor(colorof(g));
    for (int i = 0, n = textlen(rec, shipfield::designation); i < n && curx() < lastcol(); ++i)
      conglyph(rec[shipfield::designation + i]);
    normalvideo();
    bounded(" ");
    bounded(shiptypetext(getbyte(rec, shipfield::crafttype)));
    bounded(" ");
    bounded(sidetext(getbyte(rec, shipfield::side)));
  } else {
    const unsigned char* rec = current.obj[g.group];
    textcolor(colorof(g));
    bounded(objecttext(getbyte(rec, objfield::objtype)));
    normalvideo();
    bounded(" ");
    bounded(sidetext(getbyte(rec, objfield::owner)));
  }
  boundedf(" X:%.2f Y:%.2f Z:%.2f", g.x, g.y, g.z);
  if (!g.ship) return;
  const unsigned char* rec = current.buf[g.group];
  bounded(" ");
  bounded(commandtext(getbyte(rec, shipfield::order)));
  for (int at : {shipfield::target1, shipfield::target2}) {
    int t = getbyte(rec, at);
    if (t >= current.ships[0]) continue;
    std::snprintf(text, sizeof text, " -> %d", t + 1);
    bounded(text);
  }
}

void draw(const mapstate& s, const std::vector<mapgroup>& groups) {
  clearscreen();
  drawtitle(s.view);
  drawplot(s, groups);
  drawlegend(s.view);
  drawdetails(s, groups);
  // The cursor on the last row keeps the legend and details in view.
  moveto(lastcol(), detailrow());
}

// The screen at the window's size, held to what can be drawn, and the plot
// over all of it but the title, legend and details; the view keeps its
// centre and scale, so a larger window shows more around it.
void takewindow(mapview& v) {
  cellsize w = windowcells();
  int cols = std::clamp(w.cols, screen::width, screen::maxwidth);
  int lines = std::clamp(w.lines, screen::minheight, screen::maxheight);
  if (cols != thescreen().cols || lines != thescreen().lines) screensize(cols, lines);
  v.cols = cols;
  v.rows = legendrow() - firstrow;
}

// Every other screen's 80 x 25 and keys without resizes, on the way out of
// the map and into an editor.
void standardscreen() {
  resizekeys(false);
  if (thescreen().cols != screen::width || thescreen().lines != screen::height)
    screensize(screen::width, screen::height);
}

// The map's resize keys while it is up; the standard screen when it goes,
// also when the program ends from inside it.
struct mapwindow {
  mapwindow() { resizekeys(true); }
  ~mapwindow() { standardscreen(); }
  mapwindow(const mapwindow&) = delete;
  mapwindow& operator=(const mapwindow&) = delete;
};

void openchosen(const mapstate& s, const std::vector<mapgroup>& groups) {
  if (groups.empty()) return;
  const mapgroup& g = groups[s.chosen];
  standardscreen();
  if (g.ship)
    editgroupat(g.group);
  else
    editobjat(g.group);
  resizekeys(true);
}

void step(mapstate& s, int count, int by) {
  if (count > 0) s.chosen = (s.chosen + by + count) % count;
}

enum mapaction {
  noaction,
  panleft,
  panright,
  panup,
  pandown,
  zoomin,
  zoomout,
  fitview,
  nextgroup,
  previousgroup,
  edit,
  fromabove,
  alongy,
  alongx,
  back,
};

constexpr keybinding mapbindings[] = {
    {on(extkey(scan::left)), "Left", "pan left", panleft},
    {on(extkey(scan::right)), "Right", "pan right", panright},
    {on(extkey(scan::up)), "Up", "pan up", panup},
    {on(extkey(scan::down)), "Down", "pan down", pandown},
    {on('+'), "+", "zoom in", zoomin},
    {on('-'), "-", "zoom out", zoomout},
    {on('0'), "0", "fit every group into view", fitview},
    {on(key::tab, 'n'), "Tab  n", "choose the next group", nextgroup},
    {on(extkey(scan::shifttab), 'p'), "Shift+Tab  p", "choose the previous group", previousgroup},
    {on(key::enter), "Enter", "open the chosen group in its editor", edit},
    {on('z'), "z", "view X-Y, from above", fromabove},
    {on('y'), "y", "view X-Z, from the side", alongy},
    {on('x'), "x", "view Y-Z, from the side", alongx},
    {on(key::esc), "Esc", "back to the main menu", back},
};

// The mouse on the map: where the left button went down on the plot, and
// whether that press chose a group, for a double click to open it.
struct mapmouse {
  bool down = false;
  cellpos at;
  bool primed = false;
};

// The groups whose mark stands in a cell of the plot: those in it, or where
// none is, one whose number from 10 on has its second digit there.
std::vector<int> groupsunder(const mapstate& s, const std::vector<mapgroup>& groups, cellpos c) {
  std::vector<cellpos> cells;
  for (const mapgroup& g : groups) cells.push_back(cellof(s.view, placeof(s.view, g)));
  std::vector<int> here = groupsat(cells, s.view, c);
  if (!here.empty() || c.col == 0) return here;
  std::vector<int> left = groupsat(cells, s.view, {c.col - 1, c.row});
  int shown = left.size() == 1 ? left[0] : -1;
  if (std::find(left.begin(), left.end(), s.chosen) != left.end()) shown = s.chosen;
  if (shown >= 0 && groups[shown].ship && groups[shown].group >= 9 && inside(s.view, cells[shown]))
    return {shown};
  return {};
}

// A press of the left button on a group chooses it (in a shared cell, the
// next one there, as Tab does); the second click of a double click on it
// opens it. Released on another cell, the plot follows the pointer. The
// wheel zooms about the cell under the pointer.
void mapclick(mapstate& s, const std::vector<mapgroup>& groups, const mouseevent& e, mapmouse& m) {
  cellpos c{e.col - 1, e.row - firstrow};
  bool onplot = inside(s.view, c);
  switch (e.what) {
    case mouseevent::wheelup:
    case mouseevent::wheeldown:
      if (onplot) zoomat(s.view, e.what == mouseevent::wheelup ? 1 / zoomstep : zoomstep, c);
      m.primed = false;
      return;
    case mouseevent::release:
      if (m.down && !(c == m.at)) {
        pan(s.view, m.at.col - c.col, m.at.row - c.row);
        m.primed = false;
      }
      m.down = false;
      return;
    case mouseevent::press: break;
  }
  if (e.button != 1) return;
  bool again = m.primed && m.at == c && e.clicks == 2;
  m = {onplot, c, false};
  if (!onplot) return;
  std::vector<int> here = groupsunder(s, groups, c);
  if (here.empty()) return;
  if (again) {
    m = {};
    openchosen(s, groups);
    return;
  }
  auto it = std::find(here.begin(), here.end(), s.chosen);
  s.chosen = it == here.end() ? here.front() : here[(it - here.begin() + 1) % here.size()];
  m.primed = true;
}

}  // namespace

const keytable mapkeys{"map", mapbindings};

void showmap() {
  mapwindow window;
  mapstate s;
  mapmouse mouse;
  takewindow(s.view);
  fitall(s.view, mapgroups(current));
  for (;;) {
    // Read afresh every time: an editor opened from here may have moved a group.
    std::vector<mapgroup> groups = mapgroups(current);
    int count = static_cast<int>(groups.size());
    if (s.chosen >= count) s.chosen = 0;
    // So is the window's size: a resize is read as a key that does nothing
    // else, and an editor opened from here had 80 x 25.
    takewindow(s.view);
    draw(s, groups);
    int pressed = readhelpkey(mapkeys, true);
    if (pressed == extkey(scan::mouse)) {
      mapclick(s, groups, lastmouse(), mouse);
      continue;
    }
    mouse = {};
    switch (actionof(mapkeys, pressed, noaction)) {
      case back: return;
      case panleft: pan(s.view, -pancols, 0); break;
      case panright: pan(s.view, pancols, 0); break;
      case panup: pan(s.view, 0, -panrows); break;
      case pandown: pan(s.view, 0, panrows); break;
      case zoomin: zoom(s.view, 1 / zoomstep); break;
      case zoomout: zoom(s.view, zoomstep); break;
      case fitview: fitall(s.view, groups); break;
      case nextgroup: step(s, count, 1); break;
      case previousgroup: step(s, count, -1); break;
      case edit: openchosen(s, groups); break;
      case fromabove:
        s.view.seen = plane::xy;
        fitall(s.view, groups);
        break;
      case alongy:
        s.view.seen = plane::xz;
        fitall(s.view, groups);
        break;
      case alongx:
        s.view.seen = plane::yz;
        fitall(s.view, groups);
        break;
      default: break;
    }
  }
}

}  // namespace zandrel
