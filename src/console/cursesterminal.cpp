#include "console/cursesterminal.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "console/emitter.h"
#include "console/framediff.h"
#include "console/keys.h"
#include "console/leave.h"
#include "console/mousemodes.h"
#include "console/signals.h"
#include "console/writeall.h"
#include "model/escape.h"

// curses comes last: its macros would clash with our own names.
#define NCURSES_NOMACROS
#include <curses.h>

namespace zandrel {

namespace {

// The terminal in the program's hands, for the crash handler and the exit
// to give back. Outside the console's state: a handler may read it at any
// moment, so it is a global of its own, read and written in one step.
std::atomic<cursesterminal*> active = nullptr;
static_assert(std::atomic<cursesterminal*>::is_always_lock_free);

void restoreactive() {
  if (cursesterminal* t = active) t->restore();
}

bool localeutf8() {
  const char* set = nl_langinfo(CODESET);
  return set && (std::strcmp(set, "UTF-8") == 0 || std::strcmp(set, "utf8") == 0);
}

// The terminal's description tells of mouse reports when it names the
// sequence they start with.
bool describesmouse() {
  const char* kmous = capstring("kmous");
  return kmous && *kmous;
}

long steadyms() {
  struct timespec t {};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000L + t.tv_nsec / 1000000L;
}

}  // namespace

cursesterminal::cursesterminal(FILE* out, FILE* in)
    : decoder((std::setlocale(LC_CTYPE, ""), localeutf8())), infd(fileno(in)), outfd(fileno(out)) {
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
  if (!capstring("cup")) {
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
  // Curses keeps the terminal's modes; frames are the emitter's alone.
  termcaps caps = readcaps(localeutf8());
  struct termios modes {};
  caps.newlines =
      tcgetattr(outfd, &modes) != 0 || !(modes.c_oflag & OPOST) || !(modes.c_oflag & ONLCR);
  emit = std::make_unique<emitter>(caps);
  emit->setsize(COLS, LINES);
  emit->usesync(true);  // where the description announces it
  farewell = emit->leave();
  // Asked before the first frame, which clears the screen: a terminal that
  // does not know the query and shows some of it has it wiped at once.
  send(emit->enter() + emit->syncquery());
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

// All of it, as one write where the terminal takes it.
void cursesterminal::send(const std::string& bytes) { writeall(outfd, bytes.data(), bytes.size()); }

void cursesterminal::restore(const char* goodbye) {
  if (!open) return;
  open = false;
  giveback();
  if (active == this) active = nullptr;
  if (goodbye) {
    std::printf("%s\n", goodbye);
    std::fflush(stdout);
  }
}

// The terminal as the shell had it: mouse reports off, then normal
// attributes and the cursor shown before curses gives the modes back (curses
// never drew, so it would not know to).
void cursesterminal::giveback() {
  reporting(false);
  send(farewell);
  endwin();
}

void cursesterminal::reporting(bool on) {
  if (on == reportson) return;
  reportson = on;
  mousereporting(outfd, on);
}

bool cursesterminal::fits() const { return COLS >= screen::width && LINES >= screen::height - 1; }

void cursesterminal::notice() {
  screen& text = enlarge;
  text.reset();
  text.cols = std::min(COLS, screen::maxwidth);
  text.lines = std::min(LINES, screen::maxheight);
  const char* lines[] = {"Zandrel needs a window of 80 x 25", "(80 x 24 will do).",
                         "Please enlarge it."};
  for (int i = 0; i < 3 && i < text.lines; ++i)
    for (int c = 0; lines[i][c] && c < text.cols; ++c)
      text.cells[i][c].ch = static_cast<unsigned char>(lines[i][c]);
  text.cursor = false;
  // Drawn whole in place of the screen, and after a change of size, which
  // leaves nothing of the terminal known (setsize); a key at the same size
  // finds the notice there as the emitter knows it, and sends nothing.
  if (!noticeup) emit->forget();
  send(emit->frame(text, 0, text.lines, text.cols));
  noticeup = true;
  valid = false;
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
  // The notice's cells are none of the screen's: it is drawn whole.
  if (noticeup) {
    noticeup = false;
    emit->forget();
  }
  // A screen of another size (the map's, which takes the window's) starts
  // on a cleared terminal: nothing of the one before stays beyond it.
  if (s.cols != drawn.cols || s.lines != drawn.lines) {
    drawn.cols = s.cols;
    drawn.lines = s.lines;
    valid = false;
    emit->forget();
  }
  // 25 rows of the 80 x 25 screen, or 24 when only they fit; as many as fit
  // of a larger one, until it is drawn again for the window's size.
  shown = std::min(LINES, s.lines);
  wide = std::min(COLS, s.cols);
  int newtop = s.viewtop(shown);
  if (newtop != top) valid = false;
  top = newtop;
  cells += framediff(valid ? &drawn : nullptr, s, top, shown, wide, [](int, int, const cell&) {});
  send(emit->frame(s, top, shown, wide));
  std::memcpy(drawn.cells, s.cells, sizeof drawn.cells[0] * static_cast<size_t>(s.lines));
  drawn.x = s.x;
  drawn.y = s.y;
  drawn.cursor = s.cursor;
  valid = true;
}

void cursesterminal::redraw() {
  valid = false;
  emit->forget();
  draw();
}

void cursesterminal::restate() { send(emit->restate()); }

// The terminal given back and the process stopped, as the suspend key does
// in any full-screen program; continued, the terminal is taken again and
// drawn whole, for the size it has now.
void cursesterminal::suspend() {
  if (!open) return;
  giveback();
  stopnow();
  takeback();
}

// After a stop: the modes curses keeps, then the screen as the program has it,
// and the mouse: the terminal may have been another program's meanwhile.
void cursesterminal::takeback() {
  reset_prog_mode();
  send(emit->enter());
  reportson = false;
  reporting(mousewanted);
  resized();
}

void cursesterminal::resized() {
  struct winsize ws {};
  if (ioctl(outfd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
    resizeterm(ws.ws_row, ws.ws_col);
  emit->setsize(COLS, LINES);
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
// the next key ends, and the key read gives the change, but only once the
// window fits: the notice waits here like any screen); SIGTERM and SIGHUP end
// the program; a terminal that is gone ends it as a hangup does. Every wait
// is this ppoll, the only place the ending signals are let in, and it wakes
// at least once a second to look at the flags again: a crash signal sent from
// outside is never held back, so it may come just before the wait.
int cursesterminal::get(int waitms) {
  for (;;) {
    if (inpos < inlen) return in[inpos++];
    if (int sig = endingsignal()) leaveonsignal(sig);
    if (takestop()) suspend();
    if (takecontinue()) takeback();  // stopped by a signal that cannot be caught
    if (takeresize()) resized();
    // A change of size read as a key ends the wait for one.
    if (noticewaits && waitms < 0 && fits()) return -1;
    // A frame held back while keys were waiting goes out once they are taken.
    if (deferred && waitms != 0 && !typedahead()) draw();
    struct pollfd p {
      infd, POLLIN, 0
    };
    int ms = waitms < 0 ? 1000 : waitms;
    struct timespec wait {
      ms / 1000, (ms % 1000) * 1000000L
    };
    int r = ppoll(&p, 1, &wait, waitmask());
    if (r < 0) {
      if (errno == EINTR) continue;
      leaveonsignal(SIGHUP);
    }
    if (r == 0) {
      if (waitms >= 0) return -1;
      continue;
    }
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
  if (!ontoscreen(e, top, {wide, shown})) return;
  counter.count(e, steadyms());
  event = e;
  pending.push_back(zandrel::key::extended);
  pending.push_back(scan::mouse);
}

int cursesterminal::key() {
  while (pending.empty()) {
    unsigned char out[2];
    int n = decoder.decode(*this, out);
    // The terminal knows the mode it was asked about: reporting goes on, or
    // frames are shown at once.
    if (n == keydecoder::modeanswer) {
      keydecoder::modestate m = decoder.answer();
      if (m.mode == mousemode && (m.state == 1 || m.state == 2) && mouseallowed() && !mousewanted) {
        mousewanted = true;
        reporting(true);
      }
      if (m.mode == syncmode) emit->syncanswer(m.state);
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
