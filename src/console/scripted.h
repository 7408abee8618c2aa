#pragma once
// A keyboard that types from a script, for the tests and the fuzzers. When
// its keys run out the program ends cleanly (leaving with keysout set), so a
// scenario can never hang on a key that will not come.

#include <deque>
#include <iosfwd>
#include <string>
#include <string_view>

#include "console/keys.h"
#include "console/terminal.h"

namespace zandrel {

class scriptedkeyboard : public terminal {
 public:
  scriptedkeyboard& type(std::string_view text);  // each byte one key
  scriptedkeyboard& press(int code);
  scriptedkeyboard& extended(int scan);           // 0, then the scan code
  scriptedkeyboard& line(std::string_view text);  // the text, then Enter
  // The window takes this size when the keys before it have been read; a
  // read that asks for resize keys then gets 0 and scan::resize.
  scriptedkeyboard& resize(int cols, int lines);
  // A signal that ends the program arrives when the keys before it have been
  // read: the next read leaves by it, as the terminal's read does.
  scriptedkeyboard& signal(int sig);
  // Mouse events at cells of the window (mapped onto the screen through its
  // view, as the real terminal maps them): they reach a read that takes
  // clicks as 0 and scan::mouse, and every other read drops them.
  scriptedkeyboard& mouse(const mouseevent& e);
  scriptedkeyboard& click(int col, int row, int button = 1);  // a press and its release
  scriptedkeyboard& doubleclick(int col, int row);            // two, the second a double click
  scriptedkeyboard& wheel(int col, int row, bool up);
  // Pressed at one cell, released at another.
  scriptedkeyboard& drag(int col, int row, int tocol, int torow);
  // The window's size from now on (80 x 25 unless told).
  void setwindow(int cols, int lines) { window = {cols, lines}; }

  void show(const screen& s) override;
  int key() override;
  cellsize size() const override { return window; }
  void resizekeys(bool on) override { notices = on; }
  void mousekeys(bool on) override { clicks = on; }
  mouseevent mouse() const override { return last; }

  size_t left() const { return keys.size(); }
  int frames = 0;  // how often the screen was shown

 private:
  static constexpr int resized = -1;    // in keys: the next of sizes is taken
  static constexpr int moused = -2;     // in keys: the next of events comes
  static constexpr int signalled = -3;  // in keys: the next of signals arrives
  std::deque<int> keys;
  std::deque<cellsize> sizes;
  std::deque<mouseevent> events;
  std::deque<int> signals;
  cellsize window{screen::width, screen::height};
  bool notices = false;
  bool clicks = false;
  mouseevent last;
};

// The virtual screen read back: a row as 80 characters (a zero byte as a
// blank), the colours of one cell.
std::string rowtext(int row);
// The same without its trailing blanks.
std::string rowtrimmed(int row);
color fgat(int col, int row);
color bgat(int col, int row);

// A colour as its name, so that a check of a cell's colour that fails says
// which colour it found.
std::ostream& operator<<(std::ostream& out, color c);

}  // namespace zandrel
