#pragma once
// A greedy estimate of the fewest bytes that take a terminal from one frame
// to the next, from the state the emitter left it in: the changed cells'
// characters, the cheapest move to each run of them (or the text between,
// whatever its colours), only the attributes that change, runs of blanks
// erased where that is cheaper, and a new screen as a clear (in whichever
// background) and the cells the clear does not leave. Wherever the emitter
// makes one choice by a rule, this takes the cheaper of them, so no frame
// the emitter draws costs less than this.

#include "console/emitter.h"
#include "console/screen.h"

namespace zandrel {

// The terminal as the emitter believes it before the frame.
struct startstate {
  pen attrs;
  int row = -1, col = -1;  // the cursor; -1 when not known
  int shown = -1;          // the cursor shown (1), hidden (0), not known (-1)
};

// The estimate for showing rows top + 1 to top + rows of `now` on a terminal
// of `cols` x `lines` cells that shows `was` (nullptr: nothing known of it).
long fewestbytes(const termcaps& t, const screen* was, const screen& now, int top, int rows,
                 int wide, int cols, int lines, const startstate& from);

}  // namespace zandrel
