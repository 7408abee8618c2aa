#include "screens/keyhelp.h"

#include <algorithm>
#include <cstring>

#include "console/console.h"
#include "console/keys.h"
#include "screens/makebox.h"

namespace zandrel {

namespace {

constexpr const char* helpkeys = "F1";
constexpr const char* helpdoes = "this help";
constexpr const char* closing = " any key closes ";

// Rows 2 to 23: seen whole in a window of 24 rows, whichever way it slides.
constexpr int firstrow = 2;
constexpr int lastrow = 23;
constexpr int gap = 2;  // between the keys and what they do

int len(const char* s) { return static_cast<int>(std::strlen(s)); }

void panel(const keytable& t) {
  int keyswidth = len(helpkeys), doeswidth = len(helpdoes);
  for (const keybinding& b : t.bindings) {
    keyswidth = std::max(keyswidth, len(b.keys));
    doeswidth = std::max(doeswidth, len(b.does));
  }
  int inner = std::max({1 + keyswidth + gap + doeswidth + 1, len(t.title) + 10, len(closing) + 2});
  int width = std::min(inner + 2, screen::width);
  int lines = static_cast<int>(t.bindings.size()) + 1;
  int height = std::min(lines + 2, lastrow - firstrow + 1);
  int left = (screen::width - width) / 2 + 1;
  int top = firstrow + (lastrow - firstrow + 1 - height) / 2;

  userole(role::panel);
  for (int row = top + 1; row < top + height - 1; ++row) {
    moveto(left + 1, row);
    for (int i = 0; i < width - 2; ++i) conglyph(' ');
  }
  makebox(left, top, width, height - 1);
  userole(role::paneltitle);
  moveto(left + 2, top);
  conprintf(" Keys: %s ", t.title);
  auto line = [&](int row, const char* keys, const char* does) {
    if (row >= top + height - 1) return;  // more keys than rows: the rest stay unseen
    moveto(left + 2, row);
    userole(role::panelkey);
    conwrite(keys);
    moveto(left + 2 + keyswidth + gap, row);
    userole(role::paneltext);
    conwrite(does);
  };
  int row = top + 1;
  for (const keybinding& b : t.bindings) line(row++, b.keys, b.does);
  line(row, helpkeys, helpdoes);
  userole(role::panelkey);
  moveto(left + width - 1 - len(closing), top + height - 1);
  conwrite(closing);
  normalvideo();
}

}  // namespace

int actionof(const keytable& t, int code, int otherwise) {
  if (code == nokey) return otherwise;  // what fills the rows, no key
  for (const keybinding& b : t.bindings)
    if (std::find(b.codes.begin(), b.codes.end(), code) != b.codes.end()) return b.action;
  return otherwise;
}

int readhelpkey(const keytable& t, bool clicks) {
  for (;;) {
    int c = clicks ? readkeyorclick() : readkey();
    if (c != key::extended) return c;
    int scancode = readkey();
    if (scancode != scan::f1) return extkey(scancode);
    // A change of the window's size (read only where the screen asks for
    // it) closes the help and goes to the screen, which draws itself anew.
    if (showkeyhelp(t) == extkey(scan::resize)) return extkey(scan::resize);
  }
}

int showkeyhelp(const keytable& t) {
  const screen before = thescreen();
  panel(t);
  moveto(before.x, before.y);  // the view stays where the screen had it
  int c;
  do {
    c = readkeyorclick();
    if (c == key::extended) c = extkey(readkey());
  } while (c == extkey(scan::mouse) && lastmouse().what == mouseevent::release);
  thescreen() = before;
  return c;
}

}  // namespace zandrel
