#include "console/screen.h"

#include <algorithm>
#include <iterator>

namespace zandrel {

void screen::reset() {
  attr = normal;
  clear();
}

void screen::clear() {
  for (int row = 0; row < lines; ++row) std::fill(cells[row], cells[row] + cols, cell{' ', attr});
  x = y = 1;
  written = 0;
}

void screen::resize(int newcols, int newlines) {
  for (auto& row : cells) std::fill(std::begin(row), std::end(row), cell{});
  cols = std::clamp(newcols, width, maxwidth);
  lines = std::clamp(newlines, minheight, maxheight);
  reset();
}

// A write that changes nothing (a menu drawing its highlight again) is no
// text written: the row written before it stays the one kept in view.
void screen::put(const cell& c) {
  cell& here = at(x, y);
  if (here == c) return;
  here = c;
  written = y;
}

void screen::cleareol() {
  int col = x;
  for (; x <= cols; ++x) put(cell{' ', attr});
  x = col;
}

int screen::viewtop(int rows) const {
  if (rows >= lines) return 0;
  if (written == lines) return lines - rows;
  if (written == 1) return 0;
  return y > rows ? y - rows : 0;
}

// Positions outside the screen are clamped: a title column computed from a
// long length byte can go far below 1, and must never address a cell outside.
void screen::moveto(int col, int row) {
  x = std::clamp(col, 1, cols);
  y = std::clamp(row, 1, lines);
}

// Colour numbers are taken modulo the palette (a side code of 255 gives 257).
void screen::textcolor(int c) { attr = (attr & 0x70) | (c & 0x0F); }
void screen::textbackground(int c) { attr = (attr & 0x0F) | ((c & 0x07) << 4); }

void screen::scroll(unsigned char fill) {
  for (int row = 0; row + 1 < lines; ++row)
    std::copy(cells[row + 1], cells[row + 1] + cols, cells[row]);
  std::fill(cells[lines - 1], cells[lines - 1] + cols, cell{' ', fill});
  if (written > 0) --written;
}

void screen::newline() {
  x = 1;
  if (y == lines)
    scroll(at(x, y).attr);
  else
    ++y;
}

void screen::linedown() {
  if (y == lines)
    scroll(attr);
  else
    ++y;
}

// Writing into the last column (80) wraps at once to column 1 of the next row.
void screen::advance() {
  if (x < cols)
    ++x;
  else
    newline();
}

void screen::conglyph(unsigned char c) {
  put(cell{c, attr});
  advance();
}

void screen::outglyph(unsigned char c) {
  put(cell{c, at(x, y).attr});
  advance();
}

void screen::conwrite(const char* text) {
  for (; *text; ++text) {
    if (*text == '\n')
      linedown();
    else
      conglyph(static_cast<unsigned char>(*text));
  }
}

void screen::outwrite(const char* text) {
  for (; *text; ++text) {
    switch (*text) {
      case '\n': newline(); break;
      case '\r': x = 1; break;
      case '\t': {
        // The tab expands to blanks up to the next multiple of eight columns.
        int stop = ((x - 1) / 8 + 1) * 8 + 1;
        int row = y;
        while (x < stop && y == row) outglyph(' ');
        break;
      }
      default: outglyph(static_cast<unsigned char>(*text)); break;
    }
  }
}

}  // namespace zandrel
