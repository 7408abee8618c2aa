#include "editors/textentry.h"

#include "console/console.h"
#include "console/keys.h"

namespace zandrel {

namespace {

// Backspace takes back the character before the cursor. From column 1 that
// is column 80 of the row above: the text had just wrapped.
void rubout(int col, int row) {
  if (col > 1)
    moveto(col - 1, row);
  else if (row > 1)
    moveto(screen::width, row - 1);
  cleareol();
}

// What the briefing can show: control codes and the two codes of an extended
// key would be saved as bytes the game prints as garbage. Tab stays, as it
// always did.
bool ischaracter(int c) { return c >= key::space || c == key::tab; }

}  // namespace

int textentry(unsigned char* text, int limit, int size, entrywatch watch) {
  int stored = 0;
  bool done = stored >= limit;
  while (!done) {
    int col = curx(), row = cury();
    int c = readtypedkey();
    if (c == key::enter) {
      moveto(1, row);  // the old echo of Enter: column 1 of the same row
      done = true;
    } else if (c == key::backspace) {
      if (stored > 0) {
        --stored;
        rubout(col, row);
      }
    } else if (c == key::extended) {
      readtypedkey();  // its scan code is no character either
    } else if (ischaracter(c)) {
      text[stored++] = static_cast<unsigned char>(c);
      outglyph(static_cast<unsigned char>(c));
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
