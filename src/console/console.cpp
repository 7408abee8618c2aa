/*
 * Keeps one console state for the whole program and carries out every console call on it. The
 * writing and cursor calls change only the virtual screen held there, while present() hands that
 * screen to the current terminal. The key reads go through one helper, which draws the screen
 * before it waits, so text written earlier is visible by the time a key is asked for. A terminal
 * has to be set with useterminal() before the first read, or that read ends the program.
 */
#include "console/console.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "console/consolestate.h"
#include "console/leave.h"
#include "console/terminal.h"

namespace zandrel {

namespace {

// Without a terminal there are no keys: a read ends the program. It holds
// nothing, so one serves every console.
struct noterminal : terminal {
  void show(const screen&) override {}
  int key() override { leavekeysout(); }
};

noterminal none;

constinit consolestate state;

terminal& term() { return state.term ? *state.term : none; }

// Formatting goes through a bounded buffer; a whole 80 x 25 screen is 2000 cells.
constexpr int formatroom = 2048;

}  // namespace

consolestate& theconsole() { return state; }

void useterminal(terminal* t) { state.term = t; }
terminal& currentterminal() { return term(); }

screen& thescreen() { return state.scr; }
void resetconsole() {
  // screensize() may have left another size behind, so the 80 x 25 cells are restored by a resize
  // when either dimension differs.
  if (state.scr.cols != screen::width || state.scr.lines != screen::height)
    state.scr.resize(screen::width, screen::height);
  else
    state.scr.reset();
}

void clearscreen() { state.scr.clear(); }
void cleareol() { state.scr.cleareol(); }
void moveto(int col, int row) { state.scr.moveto(col, row); }
int curx() { return state.scr.x; }
int cury() { return state.scr.y; }
void textcolor(int c) { state.scr.textcolor(c); }
void textbackground(int c) { state.scr.textbackground(c); }
void textcolor(color c) { state.scr.textcolor(static_cast<int>(c)); }
void textbackground(color c) { state.scr.textbackground(static_cast<int>(c)); }
void normalvideo() { state.scr.attr = screen::normal; }
void userole(role r) {
  rolecolors c = colorsof(r);
  if (c.text != keepcolor) state.scr.textcolor(c.text);
  if (c.background != keepcolor) state.scr.textbackground(c.background);
}

void conwrite(const char* text) { state.scr.conwrite(text); }
void conglyph(unsigned char c) { state.scr.conglyph(c); }
void outwrite(const char* text) { state.scr.outwrite(text); }
void outglyph(unsigned char c) { state.scr.outglyph(c); }

void conprintf(const char* fmt, ...) {
  char text[formatroom];
  va_list args;
  va_start(args, fmt);
  // Longer text is cut at 2047 characters, the last byte being kept for the terminating zero.
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  state.scr.conwrite(text);
}

void outprintf(const char* fmt, ...) {
  char text[formatroom];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  state.scr.outwrite(text);
}

void outrow(const char* text) {
  state.scr.outwrite("\n");
  state.scr.cleareol();
  state.scr.outwrite(text);
}

void errreport(const char* text) {
  // Taken first, since the screen calls below may change errno before it is described.
  int err = errno;
  state.scr.cleareol();
  state.scr.outwrite(text);
  state.scr.outwrite(": ");
  state.scr.outwrite(std::strerror(err));
  state.scr.outwrite("\n");
}

void present() { term().show(state.scr); }

cellsize windowcells() { return term().size(); }
void resizekeys(bool on) { term().resizekeys(on); }
void screensize(int cols, int lines) { state.scr.resize(cols, lines); }

namespace {

int waitkey(bool cursor, bool clicks = false) {
  state.scr.cursor = cursor;
  present();
  // Set anew on every read, so clicks asked for by readkeyorclick() do not stay on for the next
  // plain read.
  term().mousekeys(clicks);
  return term().key() & 0xFF;
}

}  // namespace

int readkey() { return waitkey(false); }
int readtypedkey() { return waitkey(true); }
int readkeyorclick() { return waitkey(false, true); }
mouseevent lastmouse() { return term().mouse(); }

void echokey(int c) {
  if (c == key::backspace) {
    if (state.scr.x > 1) --state.scr.x;
  } else if (c == key::enter) {
    state.scr.x = 1;
  } else {
    state.scr.outglyph(static_cast<unsigned char>(c));
  }
}

int readkeyecho() {
  int c = waitkey(true);
  echokey(c);
  return c;
}

int readline(char* line, int size) {
  int len = 0;
  for (;;) {
    int c = waitkey(true);
    if (c == key::enter) break;
    if (c == key::extended) {  // an extended key means nothing in a line: drop its scan code
      // Left unread, the scan code would come back as a typed character: 72 would enter the line
      // as H.
      waitkey(true);
      continue;
    }
    if (c == key::backspace) {
      if (len == 0) continue;
      --len;
      if (state.scr.x > 1) {
        --state.scr.x;
      } else if (state.scr.y > 1) {  // the echo had wrapped: the character is on the row above
        state.scr.x = state.scr.cols;
        --state.scr.y;
      }
      // Only the character is blanked; the cell keeps its colours.
      state.scr.at(state.scr.x, state.scr.y).ch = ' ';
      state.scr.written = state.scr.y;
      continue;
    }
    // With size 10, nine characters fit and the tenth is refused, leaving room for the zero.
    if (c < 32 || len >= size - 1) continue;
    line[len++] = static_cast<char>(c);
    state.scr.outglyph(static_cast<unsigned char>(c));
  }
  // A size of 0 stores nothing, not even the terminator.
  if (size > 0) line[len < size ? len : size - 1] = '\0';
  state.scr.newline();
  return len;
}

}  // namespace zandrel
