#include "editors/textentry.h"

#include "console/console.h"
#include "console/keys.h"

namespace zandrel {

namespace {

// The echo of Backspace steps one column left and erases nothing. From column
// 1 it cannot step: the text had just wrapped, and the character taken back
// stands in column 80 of the row above.
void rubout(int col, int row) {
  if (col == 1 && row > 1) moveto(screen::width, row - 1);
  cleareol();
}

}  // namespace

int textentry(unsigned char* text, int limit, int size, entrywatch watch) {
  int stored = 0;
  bool done = stored >= limit;
  while (!done) {
    int col = curx(), row = cury();
    int c = readkeyecho();
    if (c == key::enter) {
      done = true;
    } else if (c == key::backspace) {
      if (stored > 0) {
        --stored;
        rubout(col, row);
      } else {
        moveto(col, row);  // nothing to take back: the cursor stays off the prompt
      }
    } else {
      text[stored++] = static_cast<unsigned char>(c);
    }
    done = done || stored >= limit;
    if (watch) watch(stored, limit);
  }
  for (int i = stored; i < size; ++i) text[i] = 0;
  return stored;
}

int typedlength(const unsigned char* text, int size) {
  int n = 0;
  while (n < size && text[n] != 0) ++n;
  return n;
}

}  // namespace zandrel
