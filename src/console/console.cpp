#include "console/console.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "console/leave.h"
#include "console/terminal.h"

namespace zandrel {

namespace {

screen scr;

// Without a terminal there are no keys: a read ends the program.
struct noterminal : terminal {
  void show(const screen&) override {}
  int key() override { leavekeysout(); }
};

noterminal none;
terminal* term = &none;

// Formatting goes through a bounded buffer; a whole 80 x 25 screen is 2000 cells.
constexpr int formatroom = 2048;

}  // namespace

void useterminal(terminal* t) { term = t ? t : &none; }
terminal& currentterminal() { return *term; }

screen& thescreen() { return scr; }
void resetconsole() {
  if (scr.cols != screen::width || scr.lines != screen::height)
    scr.resize(screen::width, screen::height);
  else
    scr.reset();
}

void clearscreen() { scr.clear(); }
void cleareol() { scr.cleareol(); }
void moveto(int col, int row) { scr.moveto(col, row); }
int curx() { return scr.x; }
int cury() { return scr.y; }
void textcolor(int c) { scr.textcolor(c); }
void textbackground(int c) { scr.textbackground(c); }
void textcolor(color c) { scr.textcolor(static_cast<int>(c)); }
void textbackground(color c) { scr.textbackground(static_cast<int>(c)); }
void normalvideo() { scr.attr = screen::normal; }
void userole(role r) {
  rolecolors c = colorsof(r);
  if (c.text != keepcolor) scr.textcolor(c.text);
  if (c.background != keepcolor) scr.textbackground(c.background);
}

void conwrite(const char* text) { scr.conwrite(text); }
void conglyph(unsigned char c) { scr.conglyph(c); }
void outwrite(const char* text) { scr.outwrite(text); }
void outglyph(unsigned char c) { scr.outglyph(c); }

void conprintf(const char* fmt, ...) {
  char text[formatroom];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  scr.conwrite(text);
}

void outprintf(const char* fmt, ...) {
  char text[formatroom];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(text, sizeof text, fmt, args);
  va_end(args);
  scr.outwrite(text);
}

void outrow(const char* text) {
  scr.outwrite("\n");
  scr.cleareol();
  scr.outwrite(text);
}

void errreport(const char* text) {
  int err = errno;
  scr.cleareol();
  scr.outwrite(text);
  scr.outwrite(": ");
  scr.outwrite(std::strerror(err));
  scr.outwrite("\n");
}

void present() { term->show(scr); }

cellsize windowcells() { return term->size(); }
void resizekeys(bool on) { term->resizekeys(on); }
void screensize(int cols, int lines) { scr.resize(cols, lines); }

namespace {

int waitkey(bool cursor, bool clicks = false) {
  scr.cursor = cursor;
  present();
  term->mousekeys(clicks);
  return term->key() & 0xFF;
}

}  // namespace

int readkey() { return waitkey(false); }
int readtypedkey() { return waitkey(true); }
int readkeyorclick() { return waitkey(false, true); }
mouseevent lastmouse() { return term->mouse(); }

void echokey(int c) {
  if (c == key::backspace) {
    if (scr.x > 1) --scr.x;
  } else if (c == key::enter) {
    scr.x = 1;
  } else {
    scr.outglyph(static_cast<unsigned char>(c));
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
      waitkey(true);
      continue;
    }
    if (c == key::backspace) {
      if (len == 0) continue;
      --len;
      if (scr.x > 1) {
        --scr.x;
      } else if (scr.y > 1) {  // the echo had wrapped: the character is on the row above
        scr.x = scr.cols;
        --scr.y;
      }
      scr.at(scr.x, scr.y).ch = ' ';
      scr.written = scr.y;
      continue;
    }
    if (c < 32 || len >= size - 1) continue;
    line[len++] = static_cast<char>(c);
    scr.outglyph(static_cast<unsigned char>(c));
  }
  if (size > 0) line[len < size ? len : size - 1] = '\0';
  scr.newline();
  return len;
}

}  // namespace zandrel
