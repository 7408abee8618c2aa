#pragma once
// What a frame sends to the terminal: the cells of the view that differ from
// what the terminal already shows. Kept apart from curses so that it can be
// checked on two screens alone.

#include "console/screen.h"

namespace zandrel {

// Hands draw(row, col, cell) every cell of the rows top + 1 to top + rows of
// now that differs from drawn, or every one when drawn is nullptr (the
// terminal shows nothing known), at its place on the terminal: 0-based, row 0
// being the first row shown, of the first cols columns (every column of now
// unless told). Returns how many cells it handed over.
template <class F>
int framediff(const screen* drawn, const screen& now, int top, int rows, int cols, F draw) {
  int changed = 0;
  for (int row = 0; row < rows; ++row) {
    const cell* line = now.cells[row + top];
    for (int col = 0; col < cols; ++col) {
      if (drawn && line[col] == drawn->cells[row + top][col]) continue;
      draw(row, col, line[col]);
      ++changed;
    }
  }
  return changed;
}

template <class F>
int framediff(const screen* drawn, const screen& now, int top, int rows, F draw) {
  return framediff(drawn, now, top, rows, now.cols, draw);
}

}  // namespace zandrel
