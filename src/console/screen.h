#pragma once
// The virtual 80 x 25 text screen: every cell holds a code page 437 byte and a
// colour attribute (background << 4 | text colour), as the PC's text memory did.
// Nothing here touches a terminal; the console layer draws this to one.

namespace zandrel {

struct cell {
  unsigned char ch = ' ';
  unsigned char attr = 0x07;
  bool operator==(const cell&) const = default;
};

struct screen {
  static constexpr int width = 80;
  static constexpr int height = 25;
  static constexpr unsigned char normal = 0x07;  // light grey on black

  cell cells[height][width];
  int x = 1, y = 1;             // cursor, 1-based (column, row)
  unsigned char attr = normal;  // current colours
  // The row the last write that changed a cell went to (0 after a clear, or
  // once it has scrolled off): a terminal one row short keeps it in view.
  int written = 0;
  // Whether the read the program waits in shows the cursor: one typing a
  // line or a number does, one taking single keys does not.
  bool cursor = true;

  void reset();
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
  // cursor with it. A write to row 25 shows rows 2 to 25 even when the cursor
  // went back up, one to row 1 rows 1 to 24; otherwise the view follows the
  // cursor.
  int viewtop(int rows) const;

 private:
  void advance();
  void put(const cell& c);  // at the cursor
};

}  // namespace zandrel
