#pragma once
// The virtual text screen, 80 x 25 for every screen but the map, which takes
// the window's size: every cell holds a code page 437 byte and a colour
// attribute (background << 4 | text colour), as the PC's text memory did.
// Nothing here touches a terminal; the console layer draws this to one.

namespace zandrel {

struct cell {
  unsigned char ch = ' ';
  unsigned char attr = 0x07;
  bool operator==(const cell&) const = default;
};

// A size in cells: columns and rows.
struct cellsize {
  int cols = 0;
  int lines = 0;
  bool operator==(const cellsize&) const = default;
};

struct screen {
  // The size of every screen but the map's.
  static constexpr int width = 80;
  static constexpr int height = 25;
  // The largest a screen can be made, and the smallest (a window of 24 rows).
  static constexpr int maxwidth = 320;
  static constexpr int maxheight = 120;
  static constexpr int minheight = 24;
  static constexpr unsigned char normal = 0x07;  // light grey on black

  // Only the first lines rows of the first cols columns are in use; the cells
  // beyond them are always blank.
  cell cells[maxheight][maxwidth];
  int cols = width, lines = height;
  int x = 1, y = 1;             // cursor, 1-based (column, row)
  unsigned char attr = normal;  // current colours
  // The row the last write that changed a cell went to (0 after a clear, or
  // once it has scrolled off): a terminal one row short keeps it in view.
  int written = 0;
  // Whether the read the program waits in shows the cursor: one typing a
  // line or a number does, one taking single keys does not.
  bool cursor = true;

  void reset();
  // The screen at a new size (held to the limits), cleared whole and with
  // the normal colours; 80 x 25 puts it back as every screen but the map has it.
  void resize(int newcols, int newlines);
  cellsize size() const { return {cols, lines}; }
  void clear();
  void cleareol();
  void moveto(int col, int row);
  void textcolor(int c);
  void textbackground(int c);

  // Console write: the byte is shown with the current colours.
  void conglyph(unsigned char c);
  // Console write of the program's own text: a line feed moves straight down.
  void conwrite(const char* text);
  // Standard output write: only the character changes, the cell keeps its colours.
  void outglyph(unsigned char c);
  // Standard output write of the program's own text: line feed, tab, return.
  void outwrite(const char* text);

  void newline();   // column 1 of the next row, scrolling at the bottom
  void linedown();  // same column, next row, scrolling at the bottom
  void scroll(unsigned char fill);

  cell& at(int col, int row) { return cells[row - 1][col - 1]; }
  const cell& at(int col, int row) const { return cells[row - 1][col - 1]; }

  // The rows before the first one a terminal of `rows` rows shows (0, or 1
  // when it is one row short): the text written last is in view, and the
  // cursor with it. A write to the last row (25) shows rows 2 to 25 even when
  // the cursor went back up, one to row 1 rows 1 to 24; otherwise the view
  // follows the cursor.
  int viewtop(int rows) const;

 private:
  void advance();
  void put(const cell& c);  // at the cursor
};

}  // namespace zandrel
