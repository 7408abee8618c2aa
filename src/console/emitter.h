#pragma once
// Frames as bytes for the terminal, on the terminal's own description: from
// what the terminal shows and the frame to be shown, the cheapest cursor
// motion the description offers, only the attribute that changed, runs of
// blanks erased where the terminal erases in the colours set, and the cursor
// left where it is while it is hidden. Nothing here knows a terminal type:
// every string comes from the description (readcaps), or from a test.

#include <string>
#include <vector>

#include "console/screen.h"

namespace zandrel {

// What the emitter uses of a terminal's description. A string is the
// capability as written there, padding included; empty when it has none.
struct termcaps {
  std::string cup, home, cr, cuu1, cud1, cuf1, cub1, cuu, cud, cuf, cub, hpa, vpa;
  std::string clear, el, ech, csr;
  std::string sgr0, op, setaf, setab, bold, rev;
  std::string smacs, rmacs, acsc;
  std::string civis, cnorm, smam, rmam, smcup, rmcup;
  std::string sync;  // begins (1) and ends (0) a frame shown at once
  bool am = false, xenl = false, bce = false;
  int colours = 0;        // as the program paints: 16, 8 (bold for bright) or 0
  bool utf8 = false;      // glyphs in UTF-8; else ASCII and line drawing
  bool newlines = true;   // a line feed moves down only (no output translation)
  bool terminfo = false;  // the strings are the terminal set up's: tputs pads them
};

// The description of the terminal curses has set up, for this locale.
termcaps readcaps(bool utf8);
// The string capability of that name in that description, or nullptr where
// it has none.
const char* capstring(const char* name);

// A cell as the terminal shows it: the glyph and the attributes that are
// visible. A blank has no text colour (-1) and is never bold.
struct look {
  char32_t glyph = ' ';  // a character, or a line drawing letter when acs
  bool acs = false;
  signed char fg = -1, bg = -1;  // the terminal's colour numbers; -1 for none
  bool bold = false, rev = false;
  bool operator==(const look&) const = default;
};

// The terminal's attributes as the emitter last set them: a part it does not
// know is -2 (colours) or false in `known`.
struct pen {
  signed char fg = -2, bg = -2;
  bool bold = false, rev = false;
  bool known = false;  // bold and rev as above; false: anything may be on
  int acs = -1;        // line drawing on (1), off (0), not known (-1)
  bool operator==(const pen&) const = default;
};

// How a cell of the virtual screen shows on a terminal with these capabilities.
look lookof(const termcaps& t, const cell& c);

// The cheapest bytes the description offers from (fromrow, fromcol) to
// (torow, tocol), 0-based; a row or column below 0 is not known. `gap`, when
// given, is what writing over the cells between the two on the same row
// costs in bytes (its text), and `lead` what writing over the cells of the
// row before tocol does; either is used where it makes the move shorter.
std::string motion(const termcaps& t, int fromrow, int fromcol, int torow, int tocol,
                   const std::string* gap = nullptr, const std::string* lead = nullptr);

// The bytes a capability sends, padding included; with a parameter.
std::string capbytes(const termcaps& t, const std::string& cap);
std::string capbytes(const termcaps& t, const std::string& cap, int a);

// The bytes that take the terminal from `from` to the attributes of `to`,
// changing only what differs; `from` becomes what the terminal has then.
std::string attributes(const termcaps& t, pen& from, const look& to);

// Where the bytes of the frames went, part by part.
struct spending {
  long moves = 0;    // the cursor taken to the cells written (text written over included)
  long returns = 0;  // the cursor taken to where the screen shows it, after the cells
  long colours = 0;  // attributes and line drawing set
  long erases = 0;   // clears, and blanks erased
  long glyphs = 0;   // the cells' characters
  long cursor = 0;   // the cursor hidden and shown
  long sync = 0;     // the begin and end of frames shown at once
  long clears = 0;   // frames drawn on a cleared screen (a count, not bytes)
};

// The private mode of synchronized output, as a terminal answers a query of it.
constexpr int syncmode = 2026;

class emitter {
 public:
  explicit emitter(const termcaps& t) : caps(t) {}

  // The terminal's size in cells: nothing on it is known afterwards.
  void setsize(int cols, int lines);
  // Nothing known of the terminal: the next frame repaints it whole (after a
  // resume, a resize, anything written to it from elsewhere).
  void forget();
  // The cells still as they were, but the cursor, the attributes and the
  // cursor's visibility not known (after another program drew the same).
  void forgetpen();
  // The bytes that put rows top + 1 to top + rows of the first cols columns
  // of s on the terminal, the cursor at the screen's cursor when shown.
  std::string frame(const screen& s, int top, int rows, int cols);
  // The bytes that bring the terminal back to what the emitter believes it
  // has (cursor, attributes), after a redraw by someone else.
  std::string restate();
  // The bytes that take the terminal over (its alternate screen), nothing on
  // it known.
  std::string enter();
  // The bytes that give the terminal back as the description expects it:
  // normal attributes, no line drawing, the cursor shown; the same whatever
  // was sent before, so that it can be made ready for a signal handler.
  std::string leave();
  // The bytes of the frames so far, part by part.
  const spending& spent() const { return tally; }
  // Whether frames are wrapped to be shown at once, where the terminal can.
  void usesync(bool on) {
    wantsync = on;
    sync = on && !caps.sync.empty();
  }
  // The query whether the terminal has the synchronized output mode (private
  // mode 2026), where frames are to be wrapped and its description does not
  // say; empty otherwise, and where the first frame cannot clear what a
  // terminal that does not know the query may show of it.
  std::string syncquery() const;
  // The terminal's answer to it: 1 or 2 (the mode is known, set or reset)
  // wraps the frames from now on; any answer after the first is ignored.
  void syncanswer(int value);

  const termcaps& capabilities() const { return caps; }
  // What the emitter believes of the terminal now: its attributes, the
  // cursor (-1 when not known) and whether it is shown (-1 when not known).
  const pen& attrs() const { return now; }
  int cursorrow() const { return row; }
  int cursorcol() const { return col; }
  int cursorshown() const { return visible; }

 private:
  void put(const look& l);
  void moveto(int row, int col, const std::vector<look>& want, long& part);
  void add(long& part, const std::string& bytes) {
    out += bytes;
    part += static_cast<long>(bytes.size());
  }
  void erase(int row, int col, int count, bool toend, const std::vector<look>& want);
  bool erasable(const look& l) const;
  std::string gaptext(int row, int from, int to, const std::vector<look>& want) const;
  void clearall(const std::vector<look>& want);
  void paint(const screen& s, int top, int rows, int wide, const std::vector<look>& want,
             bool clear);

  termcaps caps;
  int cols = 0, lines = 0;
  std::vector<look> shown;  // what each cell shows; known[i] says whether
  std::vector<bool> known;
  pen now;
  int row = -1, col = -1;  // the cursor; -1 when not known
  int visible = -1;        // the cursor shown (1), hidden (0), not known (-1)
  bool sync = false, wantsync = false, syncanswered = false;
  spending tally;
  std::string out;
};

}  // namespace zandrel
