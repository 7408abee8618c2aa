#include "console/cursesterminal.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "console/cp437.h"
#include "console/framediff.h"
#include "console/keys.h"
#include "console/leave.h"
#include "console/mousemodes.h"
#include "console/signals.h"
#include "model/escape.h"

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

// The program paints its own colours, text and background, on every cell:
// the terminal's default colours (black on white, often) are never used, so
// the screen looks the same on a light terminal as on a dark one. Pairs are
// made as colours are first used, since an 8-colour terminal has one pair
// fewer (pair 0 is its own default) than there are combinations.
short pairs[8][16];
int nextpair = 1;

short pairfor(int fg, int bg) {
  if (palette == colours::eight) fg &= 7;
  if (fg == 7 && bg == 0) return 0;  // curses' own pair: white on black, sent as such
  short& p = pairs[bg][fg];
  if (p) return p;
  if (nextpair >= COLOR_PAIRS) {  // none left: the background is what matters most
    for (short q : pairs[bg])
      if (q) return q;
    return 1;
  }
  init_pair(static_cast<short>(nextpair), ansi(fg), ansi(bg));
  p = static_cast<short>(nextpair++);
  return p;
}

void setuppairs() {
  palette = colours::mono;
  if (!has_colors() || start_color() == ERR) return;
  if (COLORS >= 16 && COLOR_PAIRS >= 129)
    palette = colours::sixteen;
  else if (COLORS >= 8 && COLOR_PAIRS >= 16)
    palette = colours::eight;
  else
    return;
  std::memset(pairs, 0, sizeof pairs);
  nextpair = 1;
  assume_default_colors(COLOR_WHITE, COLOR_BLACK);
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
// Background colour erase: the terminal clears in the colours set, so a clear
// in black leaves cells that need not be sent again.
bool bce = false;

// The terminal's description tells of mouse reports when it names the
// sequence they start with.
bool describesmouse() {
  const char* kmous = tigetstr("kmous");
  return kmous && kmous != reinterpret_cast<const char*>(-1) &&
         *kmous;  // NOLINT(performance-no-int-to-ptr)
}

long steadyms() {
  struct timespec t {};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000L + t.tv_nsec / 1000000L;
}

bool blankglyph(unsigned char ch) { return ch == ' ' || ch == 0; }

// What a cleared terminal already shows there: a blank on black, when it
// clears in black, or when it has no colours at all.
bool blank(const cell& c) {
  return blankglyph(c.ch) && (c.attr & 0x70) == 0 && (bce || palette == colours::mono);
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
    const char* type = std::getenv("TERM");
    if (!type || !*type) throw std::runtime_error("cannot use this terminal: TERM is not set");
    // The name as the user can read it: no byte of it reaches the terminal raw.
    std::string name = escapedtext(reinterpret_cast<const unsigned char*>(type),
                                   static_cast<int>(std::strlen(type)));
    throw std::runtime_error("cannot use this terminal: its type \"" + name + "\" is unknown");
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
  bce = tigetflag("bce") > 0;
  // A clear, here and in curses' own redraw, leaves light grey on black.
  if (palette != colours::mono) bkgdset(' ' | COLOR_PAIR(pairfor(7, 0)));
  curs_set(1);
  erase();
  // A terminal whose description says nothing is asked; its answer, if
  // any, comes among the keys.
  if (mouseallowed()) {
    if (describesmouse())
      mousewanted = true;
    else
      askmousemode(outfd);
  }
  reporting(mousewanted);
}

cursesterminal::~cursesterminal() { restore(); }

void cursesterminal::restore(const char* farewell) {
  if (!open) return;
  open = false;
  reporting(false);
  endwin();
  if (active == this) active = nullptr;
  if (farewell) {
    std::printf("%s\n", farewell);
    std::fflush(stdout);
  }
}

void cursesterminal::reporting(bool on) {
  if (on == reportson) return;
  reportson = on;
  mousereporting(outfd, on);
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
  // A blank shows no text colour: one pair per background keeps blanks of
  // any text colour alike, and a change of text colour alone unsent.
  if (blankglyph(c.ch)) fg = 7;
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

// Keys already waiting (a held key, a paste over a slow link) are handled
// before anything is drawn: the frame goes out once they are all taken, as
// curses' typeahead check does.
bool cursesterminal::typedahead() {
  if (!pending.empty() || decoder.holding() || inpos < inlen) return true;
  struct pollfd p {
    infd, POLLIN, 0
  };
  return poll(&p, 1, 0) > 0;
}

void cursesterminal::show(const screen& s) {
  last = &s;
  if (!open) return;
  if (typeahead && typedahead()) {
    deferred = true;
    return;
  }
  draw();
}

void cursesterminal::draw() {
  deferred = false;
  if (!last) return;
  const screen& s = *last;
  if (!fits()) {
    notice();
    return;
  }
  // A screen of another size (the map's, which takes the window's) starts
  // on a cleared terminal: nothing of the one before stays beyond it.
  if (s.cols != drawn.cols || s.lines != drawn.lines) {
    drawn.cols = s.cols;
    drawn.lines = s.lines;
    valid = false;
    erase();
  }
  // 25 rows of the 80 x 25 screen, or 24 when only they fit; as many as fit
  // of a larger one, until it is drawn again for the window's size.
  int shown = std::min(LINES, s.lines);
  int wide = std::min(COLS, s.cols);
  int newtop = s.viewtop(shown);
  if (newtop != top) valid = false;
  top = newtop;
  // A frame that changes more cells than it has cells to show (a new screen
  // on a cleared one) costs less as a clear and its visible cells only.
  int changed =
      framediff(valid ? &drawn : nullptr, s, top, shown, wide, [](int, int, const cell&) {});
  int visible = 0;
  for (int row = 0; row < shown; ++row)
    for (int col = 0; col < wide; ++col)
      if (!blank(s.cells[row + top][col])) ++visible;
  if (valid && changed > visible) clearok(curscr, TRUE);
  if (!s.cursor) setcursor(false);  // hidden before the cells change under it
  framediff(valid ? &drawn : nullptr, s, top, shown, wide,
            [this](int row, int col, const cell& c) { drawcell(row, col, c); });
  cells += changed;
  std::memcpy(drawn.cells, s.cells, sizeof drawn.cells[0] * static_cast<size_t>(s.lines));
  valid = true;
  move(std::min(s.y - 1 - top, shown - 1), std::min(s.x - 1, wide - 1));
  refresh();
  if (s.cursor) setcursor(true);
}

void cursesterminal::setcursor(bool visible) {
  if (visible == cursorshown) return;
  cursorshown = visible;
  curs_set(visible ? 1 : 0);
}

void cursesterminal::redraw() {
  valid = false;
  clearok(curscr, TRUE);
  draw();
}

// The terminal given back and the process stopped, as the suspend key does
// in any full-screen program; continued, the terminal is taken again and
// drawn whole, for the size it has now.
void cursesterminal::suspend() {
  if (!open) return;
  reporting(false);
  endwin();
  stopnow();
  reporting(mousewanted);
  resized();
}

void cursesterminal::resized() {
  struct winsize ws {};
  if (ioctl(outfd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
    resizeterm(ws.ws_row, ws.ws_col);
  noticewaits = notices;
  redraw();
}

cellsize cursesterminal::size() const {
  if (!open) return terminal::size();
  return {COLS, LINES};
}

void cursesterminal::resizekeys(bool on) {
  notices = on;
  noticewaits = false;
}

// Bytes from the keyboard, waking up for signals. A window size change
// redraws and goes on waiting (while resize keys are asked for, a wait for
// the next key ends, and the key read gives the change); SIGTERM and SIGHUP end the program; a
// terminal that is gone ends it as a hangup does.
int cursesterminal::get(int waitms) {
  for (;;) {
    if (inpos < inlen) return in[inpos++];
    if (int sig = endingsignal()) leaveonsignal(sig);
    if (takestop()) suspend();
    if (takecontinue()) {  // stopped by a signal that cannot be caught
      reset_prog_mode();
      // The terminal may have been another program's meanwhile.
      reportson = false;
      reporting(mousewanted);
      resized();
    }
    if (takeresize()) resized();
    // A change of size read as a key ends the wait for one.
    if (noticewaits && waitms < 0) return -1;
    // A frame held back while keys were waiting goes out once they are taken.
    if (deferred && waitms != 0 && !typedahead()) draw();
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

// A mouse event for the screen shown, on the screen's cells; only a read
// that takes clicks gets one.
void cursesterminal::takeevent(mouseevent e) {
  if (!clicks || !valid) return;
  if (!ontoscreen(e, top, {std::min(COLS, drawn.cols), std::min(LINES, drawn.lines)})) return;
  counter.count(e, steadyms());
  event = e;
  pending.push_back(zandrel::key::extended);
  pending.push_back(scan::mouse);
}

int cursesterminal::key() {
  while (pending.empty()) {
    unsigned char out[2];
    int n = decoder.decode(*this, out);
    // The terminal knows the mode it was asked about: reporting goes on.
    if (n == keydecoder::modeanswer) {
      keydecoder::modestate m = decoder.answer();
      if (m.mode == mousemode && (m.state == 1 || m.state == 2) && mouseallowed() && !mousewanted) {
        mousewanted = true;
        reporting(true);
      }
      continue;
    }
    if (!fits()) {  // keys typed at the notice would act unseen
      notice();
      continue;
    }
    // Ctrl+Z in the raw keyboard is the suspend key the terminal no longer
    // acts on: the program stops as the terminal would have stopped it.
    if (n == 1 && out[0] == zandrel::key::ctrlz) {
      suspend();
      continue;
    }
    if (n == keydecoder::mouse) takeevent(decoder.event());
    for (int i = 0; i < n; ++i) pending.push_back(out[i]);
    if (noticewaits) {
      noticewaits = false;
      pending.push_back(zandrel::key::extended);
      pending.push_back(scan::resize);
    }
  }
  int c = pending.front();
  pending.pop_front();
  return c;
}

}  // namespace zandrel
