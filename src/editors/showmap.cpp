#include "editors/showmap.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/keys.h"
#include "editors/editgroup.h"
#include "editors/editobj.h"
#include "editors/itemchoice.h"
#include "editors/maprows.h"
#include "model/colors.h"
#include "model/fields.h"
#include "model/mapgroups.h"
#include "model/maplabels.h"
#include "model/mapview.h"
#include "model/mission.h"
#include "model/session.h"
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

struct mapstate {
  sessiondata& session;
  mapview view;
  int chosen = 0;  // index in the groups; meaningless without groups
};

place placeof(const mapview& v, const mapgroup& g) { return onplane(v.seen, g.x, g.y, g.z); }

void fitall(mapview& v, const std::vector<mapgroup>& groups) {
  std::vector<place> places;
  places.reserve(groups.size());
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

// A group's own label: its number, the object mark, or an edge arrow.
std::string labelof(const mapview& v, const mapgroup& g, cellpos c) {
  heading h = headingof(v, c);
  if (h != heading::none) return std::string(1, static_cast<char>(arrowfor(h)));
  if (!g.ship) return std::string(1, static_cast<char>(objectmark));
  return std::to_string(g.group + 1);
}

void putlabel(cellpos at, const std::string& label) {
  moveto(at.col + 1, at.row + firstrow);
  for (char c : label) conglyph(static_cast<unsigned char>(c));
}

// The groups' cells and marks as the plot shows them.
struct plotted {
  std::vector<cellpos> cells;  // each group's own, maybe outside the view
  std::vector<mapmark> marks;
};

plotted plot(const mapview& v, const std::vector<mapgroup>& groups) {
  plotted p;
  std::vector<cellpos> edge;
  std::vector<int> widths;
  for (const mapgroup& g : groups) {
    p.cells.push_back(cellof(v, placeof(v, g)));
    edge.push_back(ontoedge(v, p.cells.back()));
    widths.push_back(static_cast<int>(labelof(v, g, p.cells.back()).size()));
  }
  p.marks = placemarks(v, edge, widths);
  return p;
}

// The mark a group is shown in.
const mapmark* markof(const plotted& p, int group) {
  for (const mapmark& m : p.marks)
    if (std::find(m.groups.begin(), m.groups.end(), group) != m.groups.end()) return &m;
  return nullptr;
}

void drawplot(const mapstate& s, const std::vector<mapgroup>& groups, const plotted& p) {
  const mapview& v = s.view;
  // Every cell a mark holds, so a path never covers one.
  std::vector<bool> taken(static_cast<size_t>(v.cols) * v.rows, false);
  auto index = [&](cellpos c) { return static_cast<size_t>(c.row) * v.cols + c.col; };
  for (const mapmark& m : p.marks)
    for (int i = 0; i < m.width; ++i) taken[index({m.at.col + i, m.at.row})] = true;

  for (const mapgroup& g : groups) {
    if (!g.hasdest) continue;
    textcolor(mapcolor(s.session.mission, g));
    for (cellpos c : pathcells(v, placeof(v, g), onplane(v.seen, g.destx, g.desty, g.destz)))
      if (!taken[index(c)]) putcell(c, pathdot);
  }

  for (const mapmark& m : p.marks) {
    bool chosenhere = std::find(m.groups.begin(), m.groups.end(), s.chosen) != m.groups.end();
    if (chosenhere) {
      // The chosen group shows itself even in a shared mark, on blue.
      const mapgroup& g = groups[static_cast<size_t>(s.chosen)];
      userole(role::highlight);
      textcolor(mapcolor(s.session.mission, g));
      putlabel(m.at, labelof(v, g, p.cells[static_cast<size_t>(s.chosen)]));
    } else if (m.groups.size() > 1) {
      userole(role::count);
      putcell(m.at, countglyph(m.groups.size()));
    } else {
      int g = m.groups.front();
      textcolor(mapcolor(s.session.mission, groups[static_cast<size_t>(g)]));
      putlabel(m.at, labelof(v, groups[static_cast<size_t>(g)], p.cells[static_cast<size_t>(g)]));
    }
    normalvideo();
  }
}

bool anycount(const plotted& p) {
  return std::any_of(p.marks.begin(), p.marks.end(),
                     [](const mapmark& m) { return m.groups.size() > 1; });
}

// The chosen group's place in its mark: k of n.
std::pair<int, int> placeinmark(const plotted& p, int chosen) {
  const mapmark* m = markof(p, chosen);
  if (!m) return {1, 1};
  int k =
      static_cast<int>(std::find(m->groups.begin(), m->groups.end(), chosen) - m->groups.begin());
  return {k + 1, static_cast<int>(m->groups.size())};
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
  userole(role::heading);
  conwrite("Map");
  normalvideo();
  outwrite("  ");
  outwrite(planetext(v.seen));
  boundedf("   centre %.2f, %.2f km", v.across, v.up);
}

void draw(const mapstate& s, const std::vector<mapgroup>& groups) {
  clearscreen();
  drawtitle(s.view);
  plotted p = plot(s.view, groups);
  drawplot(s, groups, p);
  drawlegend(s.view, anycount(p), legendrow());
  moveto(1, detailrow());
  if (groups.empty()) {
    bounded("No groups in this mission.");
  } else {
    auto [k, n] = placeinmark(p, s.chosen);
    drawdetails(s.session.mission, groups[static_cast<size_t>(s.chosen)], k, n, detailrow());
  }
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

// The editor's group keys may step to other groups: the one shown last
// comes back chosen (the editors note it as the group last edited).
void openchosen(const mapstate& s, const std::vector<mapgroup>& groups) {
  if (groups.empty()) return;
  const mapgroup& g = groups[s.chosen];
  standardscreen();
  if (g.ship)
    editgroupat(s.session, g.group, backto::map);
  else
    editobjat(s.session, g.group, backto::map);
  resizekeys(true);
}

// The group chosen is the one last edited or chosen, of the mission loaded
// now: its index in the groups, or the first one.
int chosenindex(const sessiondata& session, const std::vector<mapgroup>& groups) {
  const groupref& last = session.lastgroup;
  if (last.load != session.loadcount) return 0;
  for (size_t i = 0; i < groups.size(); ++i)
    if (groups[i].ship == last.ship && groups[i].group == last.group) return static_cast<int>(i);
  return 0;
}

void choose(sessiondata& session, const mapgroup& g) {
  session.lastgroup = {g.ship, g.group, session.loadcount};
}

void step(sessiondata& session, const std::vector<mapgroup>& groups, int chosen, int by) {
  int count = static_cast<int>(groups.size());
  if (count > 0) choose(session, groups[static_cast<size_t>((chosen + by + count) % count)]);
}

// One key's turn: the map, its groups as read for this turn, and whether
// the map ends.
struct mapturn {
  mapstate& s;
  const std::vector<mapgroup>& groups;
  bool back = false;
};

struct keyrow {
  keybinding key;
  void (*run)(mapturn&);
};

// A plane the view looks along, fitted afresh.
template <plane p>
void look(mapturn& t) {
  t.s.view.seen = p;
  fitall(t.s.view, t.groups);
}

constexpr keyrow keyrows[] = {
    {{on(extkey(scan::left)), "Left", "pan left"}, [](mapturn& t) { pan(t.s.view, -pancols, 0); }},
    {{on(extkey(scan::right)), "Right", "pan right"},
     [](mapturn& t) { pan(t.s.view, pancols, 0); }},
    {{on(extkey(scan::up)), "Up", "pan up"}, [](mapturn& t) { pan(t.s.view, 0, -panrows); }},
    {{on(extkey(scan::down)), "Down", "pan down"}, [](mapturn& t) { pan(t.s.view, 0, panrows); }},
    {{on('+'), "+", "zoom in"}, [](mapturn& t) { zoom(t.s.view, 1 / zoomstep); }},
    {{on('-'), "-", "zoom out"}, [](mapturn& t) { zoom(t.s.view, zoomstep); }},
    {{on('0'), "0", "fit every group into view"}, [](mapturn& t) { fitall(t.s.view, t.groups); }},
    {{on(key::tab, 'n'), "Tab  n", "choose the next group"},
     [](mapturn& t) { step(t.s.session, t.groups, t.s.chosen, 1); }},
    {{on(extkey(scan::shifttab), 'p'), "Shift+Tab  p", "choose the previous group"},
     [](mapturn& t) { step(t.s.session, t.groups, t.s.chosen, -1); }},
    {{on(key::enter), "Enter", "open the chosen group in its editor"},
     [](mapturn& t) { openchosen(t.s, t.groups); }},
    {{on('z'), "z", "view X-Y, from above"}, look<plane::xy>},
    {{on('y'), "y", "view X-Z, from the side"}, look<plane::xz>},
    {{on('x'), "x", "view Y-Z, from the side"}, look<plane::yz>},
    {{on(key::esc), "Esc", "back to the main menu"}, [](mapturn& t) { t.back = true; }},
};
constexpr auto mapbindings = bindingsof<keyedrows(keyrows)>(keyrows);

// The mouse on the map: where the left button went down on the plot, and
// whether that press chose a group, for a double click to open it.
struct mapmouse {
  bool down = false;
  cellpos at;
  bool primed = false;
};

// The groups whose mark holds a cell of the plot: every cell its widest
// label takes.
std::vector<int> groupsunder(const mapstate& s, const std::vector<mapgroup>& groups, cellpos c) {
  for (const mapmark& m : plot(s.view, groups).marks)
    if (m.at.row == c.row && c.col >= m.at.col && c.col < m.at.col + m.width) return m.groups;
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
  choose(s.session, groups[static_cast<size_t>(s.chosen)]);
  m.primed = true;
}

}  // namespace

const keytable mapkeys{"map", mapbindings};

namespace {

// The map's keys, then the chosen group's details whole: the details row
// may have left some out.
struct maphelp {
  std::vector<std::string> lines;
  std::vector<keybinding> rows;
  keytable table;
  maphelp(const std::vector<mapgroup>& groups, const mapstate& s)
      : rows(std::begin(mapbindings), std::end(mapbindings)), table(mapkeys) {
    if (groups.empty()) return;
    plotted p = plot(s.view, groups);
    auto [k, n] = placeinmark(p, s.chosen);
    lines = detaillines(s.session.mission, groups[static_cast<size_t>(s.chosen)], k, n, helpwidth);
    for (size_t i = 0; i < lines.size(); ++i)
      rows.push_back({on(), i == 0 ? "Chosen" : "", lines[i].c_str()});
    table = keytable{mapkeys.title, rows};
  }
  maphelp(const maphelp&) = delete;
  maphelp& operator=(const maphelp&) = delete;
  // What the panel's frame leaves for a line of details beside the keys.
  static constexpr int helpwidth = screen::width - 20;
};

}  // namespace

void forgetmap(sessiondata& session) {
  session.view = mapview{};
  session.viewload = -1;
  session.lastgroup = groupref{};
}

// The view (zoom, pan, plane) lasts while the program runs, for the mission
// it was made for: another load fits the map to the new mission.
void showmap(sessiondata& session) {
  mapwindow window;
  mapstate s{session, mapview{}, 0};
  mapmouse mouse;
  if (session.viewload == session.loadcount) {
    s.view = session.view;
    takewindow(s.view);
  } else {
    takewindow(s.view);
    fitall(s.view, mapgroups(session.mission));
  }
  for (;;) {
    session.view = s.view;
    session.viewload = session.loadcount;
    // Read afresh every time: an editor opened from here may have moved a group.
    std::vector<mapgroup> groups = mapgroups(session.mission);
    s.chosen = chosenindex(session, groups);
    // So is the window's size: a resize is read as a key that does nothing
    // else, and an editor opened from here had 80 x 25.
    takewindow(s.view);
    draw(s, groups);
    maphelp help(groups, s);
    int pressed = readhelpkey(help.table, true);
    if (pressed == extkey(scan::mouse)) {
      mapclick(s, groups, lastmouse(), mouse);
      continue;
    }
    mouse = {};
    mapturn t{s, groups};
    if (const keyrow* row = rowof(keyrows, mapkeys, pressed)) row->run(t);
    if (t.back) return;
  }
}

}  // namespace zandrel
