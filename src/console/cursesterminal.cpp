#include "console/cursesterminal.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "console/cp437.h"
#include "console/leave.h"
#include "console/signals.h"

// curses comes last: its macros would clash with our own names.
#define NCURSES_NOMACROS
#include <curses.h>

namespace zandrel {

namespace {

enum class colours { sixteen, eight, mono };
colours palette = colours::mono;
cursesterminal* active = nullptr;

void restoreactive() {
  if (active) active->restore();
}

bool localeutf8() {
  const char* set = nl_langinfo(CODESET);
  return set && (std::strcmp(set, "UTF-8") == 0 || std::strcmp(set, "utf8") == 0);
}

// The PC numbers its colours blue-green-red, the terminal red-green-blue.
short ansi(int c) {
  return static_cast<short>(((c & 1) << 2) | (c & 2) | ((c & 4) >> 2) | (c & 8));
}

// A fixed pair number per colour pair. The normal attribute, light grey on
// black, was the pair in effect when the PC program started; here that is the
// terminal's own pair, curses' pair 0, which it never redefines. So black
// backgrounds and light grey text are the terminal's defaults: the same on a
// dark terminal, no black patches on a light one, and the shortest sequences
// when the colours go back to normal.
short pairfor(int fg, int bg) {
  if (palette == colours::sixteen) return static_cast<short>(((bg << 4) | fg) ^ 0x07);
  return static_cast<short>(((bg << 3) | (fg & 7)) ^ 0x07);
}

void setuppairs() {
  palette = colours::mono;
  if (!has_colors() || start_color() == ERR) return;
  if (COLORS >= 16 && COLOR_PAIRS >= 128)
    palette = colours::sixteen;
  else if (COLORS >= 8 && COLOR_PAIRS >= 64)
    palette = colours::eight;
  else
    return;
  bool defaults = use_default_colors() == OK;
  int fgs = palette == colours::sixteen ? 16 : 8;
  for (int bg = 0; bg < 8; ++bg)
    for (int fg = 0; fg < fgs; ++fg) {
      short pair = pairfor(fg, bg);
      if (pair == 0) continue;
      short f = ansi(fg), b = ansi(bg);
      if (defaults && (fg & 7) == 7 && (fg == 7 || palette == colours::eight)) f = -1;
      if (defaults && bg == 0) b = -1;
      init_pair(pair, f, b);
    }
}

// Box and block characters through the terminal's own line drawing when
// there is no Unicode.
chtype linedrawing(unsigned char c) {
  switch (c) {
    case 218:
    case 201:
    case 213:
    case 214: return ACS_ULCORNER;
    case 191:
    case 187:
    case 184:
    case 183: return ACS_URCORNER;
    case 192:
    case 200:
    case 212:
    case 211: return ACS_LLCORNER;
    case 217:
    case 188:
    case 190:
    case 189: return ACS_LRCORNER;
    case 196:
    case 205: return ACS_HLINE;
    case 179:
    case 186: return ACS_VLINE;
    case 195:
    case 204:
    case 198:
    case 199: return ACS_LTEE;
    case 180:
    case 185:
    case 181:
    case 182: return ACS_RTEE;
    case 194:
    case 203:
    case 209:
    case 210: return ACS_TTEE;
    case 193:
    case 202:
    case 207:
    case 208: return ACS_BTEE;
    case 197:
    case 206:
    case 215:
    case 216: return ACS_PLUS;
    case 176:
    case 177:
    case 178: return ACS_CKBOARD;
    case 219: return ACS_BLOCK;
    default: return 0;
  }
}

bool utf8 = false;

// What a cleared terminal already shows there.
bool blank(const cell& c) {
  return (c.ch == ' ' || c.ch == 0 || c.ch == 255) && (c.attr & 0x70) == 0;
}

}  // namespace

cursesterminal::cursesterminal(FILE* out, FILE* in)
    : decoder((std::setlocale(LC_CTYPE, ""), utf8 = localeutf8())),
      infd(fileno(in)),
      outfd(fileno(out)) {
  active = this;
  catchsignals(restoreactive);
  std::atexit(restoreactive);
  if (!newterm(nullptr, out, in)) {
    active = nullptr;
    throw std::runtime_error("cannot use this terminal (is TERM set?)");
  }
  // A terminal that cannot place its cursor (TERM=dumb, say) would show a
  // full-screen editor as nothing at all while it took keys.
  const char* cup = tigetstr("cup");
  // tigetstr gives (char*)-1 for a name that is no string capability.
  if (!cup || cup == reinterpret_cast<const char*>(-1)) {  // NOLINT(performance-no-int-to-ptr)
    endwin();
    active = nullptr;
    throw std::runtime_error("cannot use this terminal: it cannot place the cursor");
  }
  open = true;
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);  // the keys are decoded here, not by curses
  leaveok(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  setuppairs();
  curs_set(1);
  erase();
}

cursesterminal::~cursesterminal() { restore(); }

void cursesterminal::restore(const char* farewell) {
  if (!open) return;
  open = false;
  endwin();
  if (active == this) active = nullptr;
  if (farewell) {
    std::printf("%s\n", farewell);
    std::fflush(stdout);
  }
}

bool cursesterminal::fits() const { return COLS >= screen::width && LINES >= screen::height - 1; }

void cursesterminal::notice() {
  erase();
  const char* text[] = {"Zandrel needs a window of 80 x 25", "(80 x 24 will do).",
                        "Please enlarge it."};
  for (int i = 0; i < 3 && i < LINES; ++i) mvaddnstr(i, 0, text[i], COLS);
  refresh();
  valid = false;
}

void cursesterminal::drawcell(int row, int col, const cell& c) {
  int fg = c.attr & 0x0F, bg = (c.attr >> 4) & 0x07;
  attr_t a = A_NORMAL;
  short pair = 0;
  if (palette == colours::mono) {
    if (bg != 0) a |= A_REVERSE;
    if (fg & 8) a |= A_BOLD;
  } else {
    pair = pairfor(fg, bg);
    if (palette == colours::eight && (fg & 8)) a |= A_BOLD;
  }
  if (utf8) {
    wchar_t text[2] = {static_cast<wchar_t>(cp437glyph(c.ch)), 0};
    cchar_t cc;
    setcchar(&cc, text, a, pair, nullptr);
    mvadd_wch(row, col, &cc);
  } else {
    chtype ch = linedrawing(c.ch);
    if (!ch) ch = static_cast<unsigned char>(cp437ascii(c.ch));
    mvaddch(row, col, ch | a | COLOR_PAIR(pair));
  }
}

void cursesterminal::show(const screen& s) {
  last = &s;
  if (!open) return;
  if (!fits()) {
    notice();
    return;
  }
  // A terminal one row short shows rows 1 to 24, or 2 to 25 while the cursor
  // stands on the last row, so the prompt there stays in sight.
  int shown = LINES >= screen::height ? screen::height : screen::height - 1;
  int newtop = (shown < screen::height && s.y == screen::height) ? 1 : 0;
  if (newtop != top) valid = false;
  top = newtop;
  // A frame that changes more cells than it has cells to show (a new screen
  // on a cleared one) costs less as a clear and its visible cells only.
  int changed = 0, visible = 0;
  for (int row = 0; row < shown; ++row) {
    const cell* now = s.cells[row + top];
    for (int col = 0; col < screen::width; ++col) {
      if (!valid || !(now[col] == drawn.cells[row + top][col])) ++changed;
      if (!blank(now[col])) ++visible;
    }
  }
  if (valid && changed > visible) clearok(curscr, TRUE);
  for (int row = 0; row < shown; ++row) {
    const cell* now = s.cells[row + top];
    for (int col = 0; col < screen::width; ++col) {
      if (valid && now[col] == drawn.cells[row + top][col]) continue;
      drawcell(row, col, now[col]);
    }
  }
  cells += changed;
  std::memcpy(drawn.cells, s.cells, sizeof drawn.cells);
  valid = true;
  move(s.y - 1 - top, s.x - 1);
  refresh();
}

void cursesterminal::redraw() {
  valid = false;
  clearok(curscr, TRUE);
  if (last) show(*last);
}

// Bytes from the keyboard, waking up for signals. A window size change
// redraws and goes on waiting; SIGTERM and SIGHUP end the program; a
// terminal that is gone ends it as a hangup does.
int cursesterminal::get(int waitms) {
  for (;;) {
    if (inpos < inlen) return in[inpos++];
    if (int sig = endingsignal()) leaveonsignal(sig);
    if (takecontinue()) {
      reset_prog_mode();
      redraw();
    }
    if (takeresize()) {
      struct winsize ws {};
      if (ioctl(outfd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
        resizeterm(ws.ws_row, ws.ws_col);
      redraw();
    }
    struct pollfd p {
      infd, POLLIN, 0
    };
    struct timespec wait {
      waitms / 1000, (waitms % 1000) * 1000000L
    };
    int r = ppoll(&p, 1, waitms < 0 ? nullptr : &wait, waitmask());
    if (r < 0) {
      if (errno == EINTR) continue;
      leaveonsignal(SIGHUP);
    }
    if (r == 0) return -1;
    ssize_t n = read(infd, in, sizeof in);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) leaveonsignal(SIGHUP);
    inlen = static_cast<int>(n);
    inpos = 0;
  }
}

int cursesterminal::key() {
  while (pending.empty()) {
    unsigned char out[2];
    int n = decoder.decode(*this, out);
    if (!fits()) {  // keys typed at the notice would act unseen
      notice();
      continue;
    }
    for (int i = 0; i < n; ++i) pending.push_back(out[i]);
  }
  int c = pending.front();
  pending.pop_front();
  return c;
}

}  // namespace zandrel
