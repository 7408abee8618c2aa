#include "bound.h"

#include <algorithm>
#include <string>
#include <vector>

namespace zandrel {

namespace {

constexpr long never = 1L << 40;

bool blank(const look& l) { return l.glyph == ' ' && !l.acs; }

long glyphsize(const termcaps& t, const look& l) {
  if (l.acs || !t.utf8 || l.glyph < 0x80) return 1;
  return l.glyph < 0x800 ? 2 : 3;
}

long size(const std::string& s) { return static_cast<long>(s.size()); }

struct place {
  int row, col;
};

class estimate {
 public:
  estimate(const termcaps& t, int cols, int lines, int wide, std::vector<look> want)
      : t(t), cols(cols), lines(lines), wide(wide), want(std::move(want)) {}

  // The frame's cost from this pen and cursor, writing the cells `need` marks.
  long walk(const std::vector<char>& need, pen start, std::vector<place> from, const screen& now,
            int top, int rows) {
    p = start;
    at = std::move(from);
    long bytes = 0;
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < wide; ++c) {
        size_t i = index(r, c);
        if (!need[i]) continue;
        const look& l = want[i];
        if (erasable(l)) {
          bytes += blanks(need, r, c);
          continue;
        }
        // The last cell of a terminal that would scroll there and cannot turn
        // its margins off is never written.
        if (r == lines - 1 && c == cols - 1 && t.am && !t.xenl &&
            (t.rmam.empty() || t.smam.empty()))
          continue;
        bytes += reach(r, c) + size(attributes(t, p, l)) + linedrawing(l) + glyphsize(t, l);
        at = {after(r, c)};
      }
    if (now.cursor)
      bytes += reach(std::min(now.y - 1 - top, rows - 1), std::min(now.x - 1, wide - 1));
    return bytes;
  }

 private:
  size_t index(int r, int c) const { return static_cast<size_t>(r) * cols + c; }

  bool erasable(const look& l) const { return blank(l) && !l.rev && (t.colours == 0 || t.bce); }

  place after(int r, int c) const {
    if (c + 1 < cols) return {r, c + 1};
    return t.am ? place{-1, -1} : place{r, cols - 1};
  }

  // Text written over the cells of row r from column `from` up to `to`.
  long textbetween(int r, int from, int to) const {
    long n = 0;
    for (int c = from; c < to; ++c) n += glyphsize(t, want[index(r, c)]);
    return n;
  }

  // The cheapest way to (r, c) from any place the cursor may be: a move,
  // in which going right may be the text written over, whatever its
  // attributes, from the cursor or from the start of the row.
  long reach(int r, int c) {
    long best = never;
    // Or from the start of the row.
    std::string lead(static_cast<size_t>(textbetween(r, 0, c)), ' ');
    for (const place& q : at) {
      std::string over;
      if (q.row >= 0 && q.col >= 0 && q.col < c)
        over.assign(static_cast<size_t>(textbetween(r, q.col, c)), ' ');
      best = std::min(best, size(motion(t, q.row, q.col, r, c, over.empty() ? nullptr : &over,
                                        lead.empty() ? nullptr : &lead)));
    }
    at = {{r, c}};
    return best;
  }

  // Line drawing turned on or off for a cell written. In `either` it is on
  // or off depending on a choice before, and costs nothing.
  long linedrawing(const look& l) {
    if (either) {
      if (!blank(l)) either = false;
      p.acs = l.acs ? 1 : 0;
      return 0;
    }
    if (l.acs && p.acs != 1) {
      p.acs = 1;
      return size(capbytes(t, t.smacs));
    }
    if (!l.acs && p.acs != 0 && !(blank(l) && p.acs == 1)) {
      p.acs = 0;
      return size(capbytes(t, t.rmacs));
    }
    return 0;
  }

  // A run of like blanks from (r, c): the cells of it that must change
  // written, or erased, whichever is cheaper; the cursor left after the
  // last written or where the erase began.
  long blanks(const std::vector<char>& need, int r, int& c) {
    const look& l = want[index(r, c)];
    int end = c, last = c;
    while (end < wide && want[index(r, end)] == l) {
      if (need[index(r, end)]) last = end;
      ++end;
    }
    long bytes = reach(r, c) + size(attributes(t, p, l));
    long erase = never;
    if (!t.ech.empty()) erase = size(capbytes(t, t.ech, last - c + 1));
    if (end == cols && !t.el.empty()) erase = std::min(erase, size(capbytes(t, t.el)));
    pen before = p;
    bool waseither = either;
    long written = linedrawing(l);
    for (int k = c, pos = c; k <= last; ++k) {
      if (!need[index(r, k)]) continue;
      if (k > pos) {
        std::string over(static_cast<size_t>(textbetween(r, pos, k)), ' ');
        written += size(motion(t, r, pos, r, k, &over));
      }
      written += 1;
      pos = k + 1;
    }
    // Erased, line drawing is as it was; written, as the blanks left it.
    if (p.acs != before.acs || either != waseither) either = true;
    at = {{r, c}, after(r, last)};
    c = last;
    return bytes + std::min(written, erase);
  }

  const termcaps& t;
  int cols, lines, wide;
  std::vector<look> want;
  pen p;
  bool either = false;
  std::vector<place> at;
};

}  // namespace

long fewestbytes(const termcaps& t, const screen* was, const screen& now, int top, int rows,
                 int wide, int cols, int lines, const startstate& from) {
  std::vector<look> want(static_cast<size_t>(cols) * lines);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < wide; ++c)
      want[static_cast<size_t>(r) * cols + c] = lookof(t, now.cells[r + top][c]);
  estimate e(t, cols, lines, wide, want);
  long cursor = 0;
  if (!now.cursor && from.shown != 0 && !t.civis.empty()) cursor += size(capbytes(t, t.civis));
  if (now.cursor && from.shown != 1) cursor += size(capbytes(t, t.cnorm));
  std::vector<char> need(want.size(), 0);
  long best = never;
  if (was || t.clear.empty()) {
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < wide; ++c) {
        size_t i = static_cast<size_t>(r) * cols + c;
        need[i] = !was || !(lookof(t, was->cells[r + top][c]) == want[i]);
      }
    best = e.walk(need, from.attrs, {{from.row, from.col}}, now, top, rows);
  }
  if (!t.clear.empty()) {
    // A clear in each background, or in the terminal's own colours where it
    // does not erase in the colours set (then every cell is written).
    bool own = t.colours && !t.bce;
    for (int bg = 0; bg < (t.colours && t.bce ? 8 : 1); ++bg) {
      look cleared;
      if (t.colours && t.bce) cleared.bg = static_cast<signed char>(bg);
      pen p = from.attrs;
      long bytes = size(capbytes(t, t.clear));
      if (own) {
        p = pen{};
        bytes += size(attributes(t, p, look{'x', false, -1, -1, false, false}));
      } else {
        bytes += size(attributes(t, p, cleared));
      }
      for (size_t i = 0; i < want.size(); ++i) need[i] = own || !(want[i] == cleared);
      best = std::min(best, bytes + e.walk(need, p, {{0, 0}}, now, top, rows));
    }
  }
  return best + cursor;
}

}  // namespace zandrel
