/*
 * Plays a script of keys, window sizes, signals and mouse events to the reader of the keyboard,
 * and reads the virtual screen back. The builder calls append to one queue of codes; a size,
 * signal or event puts a negative marker there and its data in a queue of its own, so the two must
 * be pushed and popped together. key() acts on markers as it meets them and returns only real key
 * codes.
 */
#include "console/scripted.h"

#include <ostream>

#include "console/console.h"
#include "console/leave.h"

namespace zandrel {

scriptedkeyboard& scriptedkeyboard::type(std::string_view text) {
  for (char c : text) keys.push_back(static_cast<unsigned char>(c));
  return *this;
}

scriptedkeyboard& scriptedkeyboard::press(int code) {
  // The cast keeps a code within 0 to 255, so it can't pass for a negative marker: press(-1)
  // queues 255.
  keys.push_back(static_cast<unsigned char>(code));
  return *this;
}

scriptedkeyboard& scriptedkeyboard::extended(int scan) {
  keys.push_back(key::extended);
  keys.push_back(static_cast<unsigned char>(scan));
  return *this;
}

scriptedkeyboard& scriptedkeyboard::line(std::string_view text) {
  type(text);
  return press(key::enter);
}

scriptedkeyboard& scriptedkeyboard::resize(int cols, int lines) {
  keys.push_back(resized);
  sizes.push_back({cols, lines});
  return *this;
}

scriptedkeyboard& scriptedkeyboard::signal(int sig) {
  keys.push_back(signalled);
  signals.push_back(sig);
  return *this;
}

scriptedkeyboard& scriptedkeyboard::mouse(const mouseevent& e) {
  keys.push_back(moused);
  events.push_back(e);
  return *this;
}

scriptedkeyboard& scriptedkeyboard::click(int col, int row, int button) {
  mouse({mouseevent::press, button, col, row});
  return mouse({mouseevent::release, button, col, row});
}

scriptedkeyboard& scriptedkeyboard::doubleclick(int col, int row) {
  click(col, row);
  // No click counter runs on scripted events, so the second press carries its 2 from here.
  mouse({mouseevent::press, 1, col, row, 2});
  return mouse({mouseevent::release, 1, col, row});
}

scriptedkeyboard& scriptedkeyboard::wheel(int col, int row, bool up) {
  return mouse({up ? mouseevent::wheelup : mouseevent::wheeldown, 0, col, row});
}

scriptedkeyboard& scriptedkeyboard::drag(int col, int row, int tocol, int torow) {
  mouse({mouseevent::press, 1, col, row});
  return mouse({mouseevent::release, 1, tocol, torow});
}

void scriptedkeyboard::show(const screen&) { ++frames; }

// A change of size is no key unless resize keys are asked for: then it is
// read as 0 and scan::resize, as the real terminal gives it. A mouse event
// reaches only a read that takes clicks.
int scriptedkeyboard::key() {
  for (;;) {
    if (keys.empty()) leavekeysout();
    int c = keys.front();
    keys.pop_front();
    if (c == signalled) {
      int sig = signals.front();
      signals.pop_front();
      leaveonsignal(sig);
    }
    if (c == moused) {
      mouseevent e = events.front();
      events.pop_front();
      // The event is already popped, so dropping it keeps the queues in step. ontoscreen rewrites
      // e.row, so last holds a screen row.
      if (!clicks || !ontoscreen(e, thescreen(), window)) continue;
      last = e;
      // Put at the front, the scan code is the next key read, ahead of the rest of the script.
      keys.push_front(scan::mouse);
      return key::extended;
    }
    if (c != resized) return c;
    window = sizes.front();
    sizes.pop_front();
    if (notices) {
      keys.push_front(scan::resize);
      return key::extended;
    }
  }
}

std::string rowtext(int row) {
  std::string text;
  for (int col = 1; col <= screen::width; ++col) {
    unsigned char c = thescreen().at(col, row).ch;
    text += c ? static_cast<char>(c) : ' ';
  }
  return text;
}

std::string rowtrimmed(int row) {
  std::string text = rowtext(row);
  // On a blank row the search gives npos, and adding 1 wraps to 0, so the whole text goes.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// An attribute of 0x1E reads as yellow (14) on blue (1).
color fgat(int col, int row) { return static_cast<color>(thescreen().at(col, row).attr & 0x0F); }
color bgat(int col, int row) {
  return static_cast<color>((thescreen().at(col, row).attr >> 4) & 0x07);
}

std::ostream& operator<<(std::ostream& out, color c) {
  static const char* const names[] = {
      "black",    "blue",         "green",    "cyan",      "red",        "magenta",
      "brown",    "lightgray",    "darkgray", "lightblue", "lightgreen", "lightcyan",
      "lightred", "lightmagenta", "yellow",   "white",
  };
  int n = static_cast<int>(c);
  if (n < 16) return out << names[n];
  return out << "colour " << n;
}

}  // namespace zandrel
