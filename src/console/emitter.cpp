#include "console/emitter.h"

#include <algorithm>
#include <cstring>

#include "console/ansi.h"
#include "console/consolestate.h"
#include "console/cp437.h"
#include "console/linedrawing.h"
#include "console/utf8.h"

// curses comes last: its macros would clash with our own names.
#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>
// The description's capability names, which term.h makes macros of, are not
// ours.
#undef lines
#undef columns

namespace zandrel {

namespace {

int padchar(int c) {
  theconsole().padinto->push_back(static_cast<char>(c));
  return c;
}

// The bytes a capability sends: its padding as tputs gives it on the
// terminal set up, or none where the strings are not the terminal's own.
std::string padded(const termcaps& t, const char* s) {
  if (!s) return {};
  if (!std::strstr(s, "$<")) return s;
  std::string r;
  if (t.terminfo) {
    theconsole().padinto = &r;
    tputs(s, 1, padchar);
    theconsole().padinto = nullptr;
    return r;
  }
  for (const char* p = s; *p; ++p) {
    if (p[0] == '$' && p[1] == '<' && std::strchr(p, '>')) {
      p = std::strchr(p, '>');
      continue;
    }
    r.push_back(*p);
  }
  return r;
}

std::string plain(const termcaps& t, const std::string& cap) { return padded(t, cap.c_str()); }

std::string param(const termcaps& t, const std::string& cap, int a, int b = 0) {
  if (cap.empty()) return {};
  return padded(t, tiparm(cap.c_str(), a, b));
}

std::string repeat(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

// The parameters of an attribute sequence ESC [ digits and semicolons m,
// which can be joined with others into one; false for any other form.
bool sgrparams(const std::string& s, std::string& params) {
  if (s.size() < 3 || s[0] != '\x1b' || s[1] != '[' || s.back() != 'm') return false;
  params = s.substr(2, s.size() - 3);
  for (char c : params)
    if (!(c >= '0' && c <= '9') && c != ';') return false;
  if (params.empty()) params = "0";
  return true;
}

// The parts joined into one sequence where each has the joinable form.
std::string joined(const std::vector<std::string>& parts) {
  std::string all, p;
  for (const auto& s : parts) {
    if (!sgrparams(s, p)) {
      all.clear();
      for (const auto& q : parts) all += q;
      return all;
    }
    all += (all.empty() ? "" : ";") + p;
  }
  return parts.size() == 1 ? parts[0] : "\x1b[" + all + "m";
}

void keepshorter(std::string& best, bool& have, std::string candidate) {
  if (!have || candidate.size() < best.size()) {
    best = std::move(candidate);
    have = true;
  }
}

// Up or down from row `from` to row `to` by the relative moves.
void vertical(const termcaps& t, int from, int to, std::vector<std::string>& ways) {
  int d = to - from;
  if (d == 0) {
    ways.emplace_back();
    return;
  }
  const std::string& one = d > 0 ? t.cud1 : t.cuu1;
  const std::string& many = d > 0 ? t.cud : t.cuu;
  bool lf = one.find('\n') != std::string::npos;
  if (!one.empty() && (!lf || t.newlines)) ways.push_back(repeat(plain(t, one), std::abs(d)));
  if (!many.empty()) ways.push_back(param(t, many, std::abs(d)));
  if (!t.vpa.empty()) ways.push_back(param(t, t.vpa, to));
}

// Left or right along the row, from column `from` to `to`; `lead` is the
// text of the cells before `to` on the row, or nullptr.
void horizontal(const termcaps& t, int from, int to, const std::string* gap,
                const std::string* lead, std::vector<std::string>& ways) {
  int d = to - from;
  if (d == 0) {
    ways.emplace_back();
    return;
  }
  const std::string& one = d > 0 ? t.cuf1 : t.cub1;
  const std::string& many = d > 0 ? t.cuf : t.cub;
  if (!one.empty()) ways.push_back(repeat(plain(t, one), std::abs(d)));
  if (!many.empty()) ways.push_back(param(t, many, std::abs(d)));
  if (!t.hpa.empty()) ways.push_back(param(t, t.hpa, to));
  if (d > 0 && gap) ways.push_back(*gap);
  if (d < 0 && !t.cr.empty()) {
    std::string cr = plain(t, t.cr);
    if (to == 0)
      ways.push_back(cr);
    else {
      if (!t.cuf1.empty()) ways.push_back(cr + repeat(plain(t, t.cuf1), to));
      if (!t.cuf.empty()) ways.push_back(cr + param(t, t.cuf, to));
      if (lead) ways.push_back(cr + *lead);
    }
  }
}

bool blankglyph(const look& l) { return l.glyph == ' ' && !l.acs; }

// The character the terminal shows a line drawing letter with (its acsc),
// or 0 when it has none for it.
char acschar(const termcaps& t, char letter) {
  for (size_t i = 0; i + 1 < t.acsc.size(); i += 2)
    if (t.acsc[i] == letter) return t.acsc[i + 1];
  return 0;
}

std::string glyphbytes(const termcaps& t, const look& l) {
  if (l.acs) return std::string(1, acschar(t, static_cast<char>(l.glyph)));
  if (t.utf8) return utf8of(l.glyph);
  return std::string(1, static_cast<char>(l.glyph));
}

}  // namespace

std::string capbytes(const termcaps& t, const std::string& cap) { return plain(t, cap); }
std::string capbytes(const termcaps& t, const std::string& cap, int a) { return param(t, cap, a); }

look lookof(const termcaps& t, const cell& c) {
  look l;
  int fg = c.attr & 0x0F, bg = (c.attr >> 4) & 0x07;
  if (t.utf8) {
    l.glyph = cp437glyph(c.ch);
  } else if (char letter = linedrawing(c.ch); letter && acschar(t, letter)) {
    l.glyph = static_cast<unsigned char>(letter);
    l.acs = true;
  } else {
    l.glyph = static_cast<unsigned char>(cp437ascii(c.ch));
  }
  bool blank = blankglyph(l);
  if (t.colours == 0) {
    l.rev = bg != 0;
    l.bold = !blank && (fg & 8);
  } else {
    l.bg = ansi(bg);
    if (!blank) {
      if (t.colours == 8) {
        l.fg = ansi(fg & 7);
        l.bold = fg & 8;
      } else {
        l.fg = ansi(fg);
      }
    }
  }
  return l;
}

std::string motion(const termcaps& t, int fromrow, int fromcol, int torow, int tocol,
                   const std::string* gap, const std::string* lead) {
  std::string best;
  bool have = false;
  if (fromrow == torow && fromcol == tocol && fromrow >= 0 && fromcol >= 0) return best;
  if (!t.cup.empty()) keepshorter(best, have, param(t, t.cup, torow, tocol));
  auto relative = [&](const std::string& start, int r, int c, const std::string* g) {
    std::vector<std::string> v, h;
    vertical(t, r, torow, v);
    horizontal(t, c, tocol, g, lead, h);
    for (const auto& a : v)
      for (const auto& b : h) {
        std::string move = start;
        move += a;
        move += b;
        keepshorter(best, have, move);
      }
  };
  if (fromrow >= 0 && fromcol >= 0) relative("", fromrow, fromcol, gap);
  if (!t.home.empty()) relative(plain(t, t.home), 0, 0, lead);
  return best;
}

std::string attributes(const termcaps& t, pen& from, const look& to) {
  bool blank = blankglyph(to);
  std::vector<std::string> parts;
  if (!from.known || (from.rev && !to.rev) || (from.bold && !to.bold && !blank)) {
    parts.push_back(plain(t, t.sgr0));
    bool offacs = !t.rmacs.empty() && t.sgr0.find(t.rmacs) != std::string::npos;
    from = pen{-2, -2, false, false, true, offacs ? 0 : -1};
  }
  if (to.bold && !from.bold && !t.bold.empty()) {
    parts.push_back(plain(t, t.bold));
    from.bold = true;
  }
  if (to.rev && !from.rev && !t.rev.empty()) {
    parts.push_back(plain(t, t.rev));
    from.rev = true;
  }
  if (t.colours) {
    if (to.fg >= 0 && to.fg != from.fg) {
      parts.push_back(param(t, t.setaf, to.fg));
      from.fg = to.fg;
    }
    if (to.bg >= 0 && to.bg != from.bg) {
      parts.push_back(param(t, t.setab, to.bg));
      from.bg = to.bg;
    }
  }
  if (parts.empty()) return {};
  return joined(parts);
}

void emitter::setsize(int c, int l) {
  cols = c;
  lines = l;
  forget();
}

void emitter::forget() {
  shown.assign(static_cast<size_t>(cols) * lines, look{});
  known.assign(static_cast<size_t>(cols) * lines, false);
  forgetpen();
}

void emitter::forgetpen() {
  now = pen{};
  row = col = -1;
  visible = -1;
}

// A blank that an erase leaves as it should be: in the colours set where the
// terminal erases in them, or a plain blank where there are no colours.
bool emitter::erasable(const look& l) const {
  if (!blankglyph(l) || l.rev) return false;
  if (caps.colours == 0) return true;
  return caps.bce;
}

// The bytes of writing over the cells of the row from column `from` up to
// `to` as they are, when the attributes set now suit every one of them; else
// nothing (nullptr from the caller's view: an empty text with `to` > `from`).
std::string emitter::gaptext(int r, int from, int to, const std::vector<look>& want) const {
  std::string text;
  for (int c = from; c < to; ++c) {
    size_t i = static_cast<size_t>(r) * cols + c;
    const look& l = want[static_cast<size_t>(r) * cols + c];
    if (!known[i] || !(shown[i] == l)) return {};
    if (blankglyph(l)) {
      if (l.rev != now.rev || now.acs < 0 || (caps.colours && l.bg != now.bg)) return {};
    } else {
      if (l.rev != now.rev || l.bold != now.bold || (l.acs ? 1 : 0) != now.acs) return {};
      if (caps.colours && (l.fg != now.fg || l.bg != now.bg)) return {};
    }
    text += glyphbytes(caps, l);
  }
  return text;
}

void emitter::moveto(int r, int c, const std::vector<look>& want, long& part) {
  if (r == row && c == col) return;
  // The cells on the way written over as they are, where that is shorter:
  // from the cursor, or from the start of the row.
  std::string gap, lead;
  if (now.known && c > 0) {
    if (row >= 0 && col >= 0 && c > col) gap = gaptext(r, col, c, want);
    // Longer than the description's string for an absolute move, which
    // sends no more than itself, it is never the shorter.
    if (static_cast<size_t>(c) < caps.cup.size()) lead = gaptext(r, 0, c, want);
  }
  add(part,
      motion(caps, row, col, r, c, gap.empty() ? nullptr : &gap, lead.empty() ? nullptr : &lead));
  row = r;
  col = c;
}

// Writes the cell at the cursor and moves the cursor on as the terminal does.
void emitter::put(const look& l) {
  add(tally.colours, attributes(caps, now, l));
  if (l.acs && now.acs != 1) {
    add(tally.colours, plain(caps, caps.smacs));
    now.acs = 1;
  } else if (!l.acs && now.acs != 0 && !(blankglyph(l) && now.acs == 1)) {
    add(tally.colours, plain(caps, caps.rmacs));
    now.acs = 0;
  }
  size_t i = static_cast<size_t>(row) * cols + col;
  bool last = row == lines - 1 && col == cols - 1;
  if (last && caps.am && !caps.xenl) {
    add(tally.moves, plain(caps, caps.rmam));
    add(tally.glyphs, glyphbytes(caps, l));
    add(tally.moves, plain(caps, caps.smam));
    row = col = -1;
  } else {
    add(tally.glyphs, glyphbytes(caps, l));
    if (++col == cols) {
      if (caps.am)
        row = col = -1;  // wrapped, or waiting to wrap
      else
        col = cols - 1;
    }
  }
  shown[i] = l;
  known[i] = true;
}

// Erases `count` cells from (r, c), or the rest of the row, in the colours
// of the blank to be shown there.
void emitter::erase(int r, int c, int count, bool toend, const std::vector<look>& want) {
  const look& l = want[static_cast<size_t>(r) * cols + c];
  moveto(r, c, want, tally.moves);
  add(tally.colours, attributes(caps, now, l));
  add(tally.erases, toend ? plain(caps, caps.el) : param(caps, caps.ech, count));
  int end = toend ? cols : c + count;
  for (int k = c; k < end; ++k) {
    size_t i = static_cast<size_t>(r) * cols + k;
    shown[i] = l;
    known[i] = true;
  }
}

void emitter::clearall(const std::vector<look>& want) {
  // The blanks most cells show, so that most need not be sent again.
  look blank;
  if (caps.colours) {
    int count[256] = {};
    for (const auto& l : want)
      if (blankglyph(l) && !l.rev) ++count[static_cast<unsigned char>(l.bg)];
    blank.bg = static_cast<signed char>(std::max_element(count, count + 8) - count);
  }
  if (caps.colours && !caps.bce) {
    // The cleared cells take the terminal's own colours: none is known.
    pen reset;
    add(tally.colours, attributes(caps, reset, look{'x', false, -1, -1, false, false}));
    now = reset;
  } else {
    add(tally.colours, attributes(caps, now, blank));
  }
  add(tally.erases, plain(caps, caps.clear));
  ++tally.clears;
  row = col = 0;
  bool kept = caps.colours == 0 || caps.bce;
  shown.assign(shown.size(), blank);
  known.assign(known.size(), kept);
}

// The cells of the view that differ from what the terminal shows, after
// a clear when `clear`, written row by row.
void emitter::paint(const screen& s, int top, int rows, int wide, const std::vector<look>& want,
                    bool clear) {
  if (clear) clearall(want);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < wide; ++c) {
      size_t i = static_cast<size_t>(r) * cols + c;
      if (known[i] && shown[i] == want[i]) continue;
      const look& l = want[i];
      if (erasable(l)) {
        // The run of like blanks here, and how many of them must change.
        int end = c, need = 0, lastneed = c;
        while (end < wide && want[static_cast<size_t>(r) * cols + end] == l) {
          size_t j = static_cast<size_t>(r) * cols + end;
          if (!known[j] || !(shown[j] == l)) {
            ++need;
            lastneed = end;
          }
          ++end;
        }
        bool toend = end == cols && !caps.el.empty() &&
                     plain(caps, caps.el).size() <= static_cast<size_t>(need);
        int count = lastneed - c + 1;
        bool chars = !toend && !caps.ech.empty() && count > 1 &&
                     param(caps, caps.ech, count).size() + 1 < static_cast<size_t>(count);
        if (toend || chars) {
          erase(r, c, count, toend, want);
          c = (toend ? cols : c + count) - 1;
          continue;
        }
      }
      // Auto margins without the deferred wrap would scroll at the last
      // cell: it is written with them off (put), or not at all.
      if (r == lines - 1 && c == cols - 1 && caps.am && !caps.xenl &&
          (caps.rmam.empty() || caps.smam.empty())) {
        known[i] = false;
        continue;
      }
      moveto(r, c, want, tally.moves);
      put(l);
    }
  if (s.cursor) {
    moveto(std::min(s.y - 1 - top, rows - 1), std::min(s.x - 1, wide - 1), want, tally.returns);
    if (visible != 1) {
      add(tally.cursor, plain(caps, caps.cnorm));
      visible = 1;
    }
  }
}

std::string emitter::frame(const screen& s, int top, int rows, int wide) {
  out.clear();
  rows = std::min(rows, lines);
  wide = std::min(wide, cols);
  // The wanted looks at the terminal's own places; beyond the view, what the
  // terminal shows is kept.
  std::vector<look> want(shown);
  int changed = 0, keep = 0;
  bool anyknown = false;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < wide; ++c) {
      size_t i = static_cast<size_t>(r) * cols + c;
      want[i] = lookof(caps, s.cells[r + top][c]);
      if (!known[i] || !(shown[i] == want[i])) ++changed;
      if (erasable(want[i]) && (caps.colours == 0 || want[i].bg == 0)) ++keep;
      anyknown = anyknown || known[i];
    }
  if (!s.cursor && visible != 0 && !caps.civis.empty()) {
    add(tally.cursor, plain(caps, caps.civis));
    visible = 0;
  }
  bool clear = !caps.clear.empty() && !anyknown;
  if (!caps.clear.empty() && anyknown && changed * 4 >= rows * wide - keep) {
    // A new screen may cost less as a clear and the cells a clear does not
    // leave: both are tried, the shorter kept.
    emitter cleared(*this);
    cleared.paint(s, top, rows, wide, want, true);
    paint(s, top, rows, wide, want, false);
    if (cleared.out.size() < out.size()) *this = std::move(cleared);
  } else {
    paint(s, top, rows, wide, want, clear);
  }
  if (sync && !out.empty()) {
    std::string begin = param(caps, caps.sync, 1), end = param(caps, caps.sync, 0);
    tally.sync += static_cast<long>(begin.size() + end.size());
    out = begin + out + end;
  }
  return out;
}

std::string emitter::restate() {
  out.clear();
  pen was = now;
  if (was.known) {
    now = pen{};
    look l{'x',
           was.acs == 1,
           was.fg < 0 ? static_cast<signed char>(-1) : was.fg,
           was.bg < 0 ? static_cast<signed char>(-1) : was.bg,
           was.bold,
           was.rev};
    out += attributes(caps, now, l);
    now.fg = was.fg;
    now.bg = was.bg;
  } else {
    now = pen{};
  }
  if (was.acs >= 0) {
    out += plain(caps, was.acs ? caps.smacs : caps.rmacs);
    now.acs = was.acs;
  }
  if (row >= 0 && col >= 0) out += param(caps, caps.cup, row, col);
  return out;
}

// The synchronized output mode, private mode 2026: set at the start of a
// frame, reset at its end; the description's Sync in the same form.
const char syncstring[] = "\x1b[?2026%?%p1%th%el%;";

std::string emitter::syncquery() const {
  if (!wantsync || !caps.sync.empty() || caps.clear.empty()) return {};
  return "\x1b[?2026$p";
}

void emitter::syncanswer(int value) {
  if (!wantsync || !caps.sync.empty() || syncanswered) return;
  syncanswered = true;  // one query, one answer
  if (value != 1 && value != 2) return;
  caps.sync = syncstring;
  sync = true;
}

std::string emitter::enter() {
  forget();
  return plain(caps, caps.smcup);
}

std::string emitter::leave() {
  return plain(caps, caps.rmacs) + plain(caps, caps.sgr0) + plain(caps, caps.op) +
         plain(caps, caps.cnorm);
}

const char* capstring(const char* name) {
  const char* s = tigetstr(name);
  // tigetstr gives (char*)-1 for a name that is no string capability.
  if (s == reinterpret_cast<const char*>(-1)) return nullptr;  // NOLINT(performance-no-int-to-ptr)
  return s;
}

termcaps readcaps(bool utf8) {
  termcaps t;
  auto str = [](const char* name) {
    const char* s = capstring(name);
    return s ? std::string(s) : std::string();
  };
  t.cup = str("cup");
  t.home = str("home");
  t.cr = str("cr");
  t.cuu1 = str("cuu1");
  t.cud1 = str("cud1");
  t.cuf1 = str("cuf1");
  t.cub1 = str("cub1");
  t.cuu = str("cuu");
  t.cud = str("cud");
  t.cuf = str("cuf");
  t.cub = str("cub");
  t.hpa = str("hpa");
  t.vpa = str("vpa");
  t.clear = str("clear");
  t.el = str("el");
  t.ech = str("ech");
  t.csr = str("csr");
  t.sgr0 = str("sgr0");
  t.op = str("op");
  t.setaf = str("setaf");
  t.setab = str("setab");
  t.bold = str("bold");
  t.rev = str("rev");
  t.smacs = str("smacs");
  t.rmacs = str("rmacs");
  t.acsc = str("acsc");
  t.civis = str("civis");
  t.cnorm = str("cnorm");
  t.smam = str("smam");
  t.rmam = str("rmam");
  t.smcup = str("smcup");
  t.rmcup = str("rmcup");
  t.sync = str("Sync");
  t.am = tigetflag("am") > 0;
  t.xenl = tigetflag("xenl") > 0;
  t.bce = tigetflag("bce") > 0;
  int colours = tigetnum("colors");
  if (!t.setaf.empty() && !t.setab.empty()) t.colours = colours >= 16 ? 16 : colours >= 8 ? 8 : 0;
  if (t.smacs.empty() || t.rmacs.empty()) t.acsc.clear();
  t.utf8 = utf8;
  t.terminfo = true;
  return t;
}

}  // namespace zandrel
