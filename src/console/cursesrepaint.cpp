// Curses' own redraw of the frame last drawn: a clear, then every cell, in
// colour pairs as curses has them. Not how frames go out (the emitter sends
// them); the fixed reference the rendering benchmark measures against.

#include <algorithm>
#include <cstring>

#include "console/ansi.h"
#include "console/consolestate.h"
#include "console/cp437.h"
#include "console/cursesterminal.h"
#include "console/linedrawing.h"

// curses comes last: its macros would clash with our own names.
#define NCURSES_NOMACROS
#include <curses.h>

namespace zandrel {

namespace {

using colours = consolestate::colours;

// Pairs are made as colours are first used, since an 8-colour terminal has
// one pair fewer (pair 0 is its own default) than there are combinations.
short pairfor(int fg, int bg) {
  consolestate::cursespairs& c = theconsole().curses;
  if (c.palette == colours::eight) fg &= 7;
  if (fg == 7 && bg == 0) return 0;  // curses' own pair: white on black, sent as such
  short& p = c.pairs[bg][fg];
  if (p) return p;
  if (c.nextpair >= COLOR_PAIRS) {  // none left: the background is what matters most
    for (short q : c.pairs[bg])
      if (q) return q;
    return 1;
  }
  init_pair(static_cast<short>(c.nextpair), ansi(fg), ansi(bg));
  p = static_cast<short>(c.nextpair++);
  return p;
}

void setuppairs() {
  consolestate::cursespairs& c = theconsole().curses;
  c.palette = colours::mono;
  if (!has_colors() || start_color() == ERR) return;
  if (COLORS >= 16 && COLOR_PAIRS >= 129)
    c.palette = colours::sixteen;
  else if (COLORS >= 8 && COLOR_PAIRS >= 16)
    c.palette = colours::eight;
  else
    return;
  std::memset(c.pairs, 0, sizeof c.pairs);
  c.nextpair = 1;
  assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  bkgdset(' ' | COLOR_PAIR(pairfor(7, 0)));
}

void drawcell(bool utf8, int row, int col, const cell& c) {
  int fg = c.attr & 0x0F, bg = (c.attr >> 4) & 0x07;
  if (c.ch == ' ' || c.ch == 0) fg = 7;
  attr_t a = A_NORMAL;
  short pair = 0;
  colours palette = theconsole().curses.palette;
  if (palette == colours::mono) {
    if (bg != 0) a |= A_REVERSE;
    if (fg & 8) a |= A_BOLD;
  } else {
    pair = pairfor(fg, bg);
    if (palette == colours::eight && (fg & 8)) a |= A_BOLD;
  }
  if (utf8) {
    wchar_t text[2] = {static_cast<wchar_t>(cp437glyph(c.ch)), 0};
    cchar_t cc;
    setcchar(&cc, text, a, pair, nullptr);
    mvadd_wch(row, col, &cc);
  } else {
    char letter = linedrawing(c.ch);
    chtype ch = letter ? NCURSES_ACS(letter) : static_cast<unsigned char>(cp437ascii(c.ch));
    mvaddch(row, col, ch | a | COLOR_PAIR(pair));
  }
}

}  // namespace

void cursesterminal::cursesrepaint() {
  if (!open || !valid) return;
  if (!theconsole().curses.started) {
    setuppairs();
    theconsole().curses.started = true;
  }
  erase();
  for (int row = 0; row < shown; ++row)
    for (int col = 0; col < wide; ++col)
      drawcell(emit->capabilities().utf8, row, col, drawn.cells[row + top][col]);
  move(std::min(drawn.y - 1 - top, shown - 1), std::min(drawn.x - 1, wide - 1));
  curs_set(drawn.cursor ? 1 : 0);
  clearok(curscr, TRUE);
  refresh();
}

}  // namespace zandrel
