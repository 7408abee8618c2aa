// Rendering benchmark: a scripted session through every screen of the editor
// over a mission filled to capacity, drawn by the real curses back-end into a
// pseudo-terminal. Prints, per keystroke, the bytes sent to the terminal, the
// cells changed and the time to handle and draw the key; and once, the time
// to the first frame and to load and save the mission. The bytes a full
// repaint of every frame would have cost are measured in the same run, and
// the estimate of the fewest bytes for each frame (bound.h): a frame sent in
// fewer bytes than its estimate ends the run with a failure status.
// Then a burst: 100 Down keys in the ship group editor, written to the
// terminal all at once before the editor reads the first, drawn with frames
// held back while keys wait and with every frame drawn; the bytes each way.
//
//   build/renderbench [--each] [--term TYPE] [--sync]
//
// --sync: frames as on a terminal that answered the query of its
// synchronized output (private mode 2026), wrapped, their bytes apart.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "benchsession.h"
#include "bound.h"
#include "console/console.h"
#include "console/cursesterminal.h"
#include "console/leave.h"
#include "console/scripted.h"
#include "model/briefing.h"
#include "model/mission.h"
#include "model/session.h"
#include "ptyread.h"
#include "screens/loaddialog.h"
#include "screens/savedialog.h"

using namespace zandrel;
using clk = std::chrono::steady_clock;

namespace {

double us(clk::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

int master = -1;

// Everything the terminal has been sent since the last call.
FILE* dump = nullptr;  // ZANDREL_BENCH_DUMP=file: every byte sent, for a look

long drain() { return fixture::drainpty(master, dump); }

struct sample {
  double micros;
  long bytes, cells, repaint, bound;
  long shown;  // cells in view that show something before or after the key
  spending parts;
};

// The parts of the emitter's bytes between two tallies.
spending since(const spending& a, const spending& b) {
  spending d;
  d.moves = b.moves - a.moves;
  d.returns = b.returns - a.returns;
  d.colours = b.colours - a.colours;
  d.erases = b.erases - a.erases;
  d.glyphs = b.glyphs - a.glyphs;
  d.cursor = b.cursor - a.cursor;
  d.sync = b.sync - a.sync;
  d.clears = b.clears - a.clears;
  return d;
}

void addto(spending& sum, const spending& d) {
  sum.moves += d.moves;
  sum.returns += d.returns;
  sum.colours += d.colours;
  sum.erases += d.erases;
  sum.glyphs += d.glyphs;
  sum.cursor += d.cursor;
  sum.sync += d.sync;
  sum.clears += d.clears;
}

// Keys from the script, frames to the real terminal, and the measurements
// in between. A keystroke is one key press: an extended key's two codes, the
// 0 and the scan code, count as one, from the read of the 0 to the end of the
// frame after the scan code.
class measured : public terminal {
 public:
  measured(cursesterminal& real, scriptedkeyboard& keys) : real(real), keys(keys) {}

  void show(const screen& s) override {
    long before = real.cellsdrawn();
    const emitter& e = real.frames();
    spending was = e.spent();
    int rows = std::min(s.lines, 25), top = s.viewtop(rows);
    startstate from{e.attrs(), e.cursorrow(), e.cursorcol(), e.cursorshown()};
    bool same = drawn && s.cols == previous.cols && s.lines == previous.lines;
    real.show(s);
    auto done = clk::now();
    long bytes = drain();
    auto estimating = clk::now();
    long bound = fewestbytes(e.capabilities(), same ? &previous : nullptr, s, top, rows,
                             std::min(s.cols, 80), 80, 25, from);
    // The estimate's own time is not the keystroke's, whose frame may still
    // be to come.
    if (pending && prefix) keyat += clk::now() - estimating;
    // What the frame showed and shows: a glyph, or a background of its own.
    auto showing = [](const cell& c) { return (c.ch != ' ' && c.ch != 0) || (c.attr & 0x70) != 0; };
    long shown = 0;
    for (int r = top + 1; r <= top + rows; ++r)
      for (int c = 1; c <= std::min(s.cols, 80); ++c)
        if (showing(s.at(c, r)) || (same && showing(previous.at(c, r)))) ++shown;
    std::memcpy(previous.cells, s.cells, sizeof previous.cells);
    previous.cols = s.cols;
    previous.lines = s.lines;
    drawn = true;
    spending parts = since(was, e.spent());
    // No frame can be drawn in fewer bytes than the estimate: one that was is
    // a fault of the estimate.
    if (bytes - parts.sync < bound) {
      if (!belowbound)
        std::fprintf(stderr, "renderbench: frame %ld sent %ld bytes, below the estimate of %ld\n",
                     frames + 1, bytes - parts.sync, bound);
      ++belowbound;
    }
    ++frames;
    if (first == clk::time_point{}) first = done;
    if (!pending) return;
    current.bytes += bytes;
    current.cells += real.cellsdrawn() - before;
    current.shown += shown;
    current.bound += bound;
    addto(current.parts, parts);
    if (prefix) return;  // the scan code is still to come
    current.micros = us(done - keyat);
    if (dump) std::fprintf(dump, "\n=== key %zu\n", samples.size() + 1);
    // What the same frame costs drawn whole, measured apart from the time.
    FILE* keep = dump;
    dump = nullptr;
    real.cursesrepaint();
    current.repaint = drain();
    real.restate();  // the emitter's terminal as it left it, not counted
    drain();
    dump = keep;
    samples.push_back(current);
    pending = false;
  }

  int key() override {
    int c = keys.key();
    if (!pending) {
      keyat = clk::now();
      current = {};
      pending = true;
    }
    prefix = c == key::extended && !prefix;
    return c;
  }

  std::vector<sample> samples;
  clk::time_point first{};
  long frames = 0, belowbound = 0;

 private:
  cursesterminal& real;
  scriptedkeyboard& keys;
  screen previous;  // the last frame shown
  bool drawn = false;
  clk::time_point keyat{};
  sample current{};
  bool pending = false;
  bool prefix = false;
};

// Keys from the script up to the ship group editor, then a burst of Down
// keys written to the terminal at once, read by the real back-end, then the
// script again for the way out. Counts the bytes sent while the burst is
// taken: from before its first key is read to the editor's wait for the key
// after its last.
class bursting : public terminal {
 public:
  bursting(cursesterminal& real, scriptedkeyboard& in, scriptedkeyboard& out, int count, int infd)
      : real(real), in(in), out(out), count(count), infd(infd) {}

  void show(const screen& s) override { real.show(s); }

  int key() override {
    if (in.left()) return in.key();
    if (!sent) {
      sent = true;
      drain();
      std::string burst;
      for (int i = 0; i < count; ++i) burst += "\x1b[B";
      if (write(master, burst.data(), burst.size()) != static_cast<ssize_t>(burst.size()))
        return out.key();
      // The pseudo-terminal hands the bytes on to the editor's side on its
      // own time: the burst is read once all of it has arrived there.
      for (int i = 0, there = 0; i < 1000; ++i) {
        if (ioctl(infd, FIONREAD, &there) == 0 && there >= static_cast<int>(burst.size())) break;
        usleep(1000);
      }
    }
    if (taken < count) {
      int c = real.key();
      // A Down arrives as the two codes 0 and the scan code.
      if (c != key::extended) ++taken;
      return c;
    }
    if (!done) {
      real.flush();  // what the wait for the next key would draw
      bytes = drain();
      shown = thescreen();
      done = true;
    }
    return out.key();
  }

  long bytes = 0;
  bool done = false;
  screen shown;  // the editor's screen once the burst is taken

 private:
  cursesterminal& real;
  scriptedkeyboard& in;
  scriptedkeyboard& out;
  int count;
  int infd;  // the editor's side of the terminal
  bool sent = false;
  int taken = 0;
};

template <class F>
double timed(F f) {
  auto t = clk::now();
  f();
  return us(clk::now() - t);
}

// The real editor started in a pseudo-terminal of its own: the time from the
// start of the process until the terminal has been sent its title screen.
double firstframe(const std::string& editor) {
  int fd;
  struct winsize ws {};
  ws.ws_row = 25;
  ws.ws_col = 80;
  auto t = clk::now();
  pid_t pid = forkpty(&fd, nullptr, nullptr, &ws);
  if (pid < 0) return -1;
  if (pid == 0) {
    execl(editor.c_str(), "zandrel", static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string seen;
  double took = -1;
  while (took < 0 && us(clk::now() - t) < 2e6) {
    struct pollfd p {
      fd, POLLIN, 0
    };
    if (poll(&p, 1, 100) <= 0) continue;
    char chunk[4096];
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n <= 0) break;
    seen.append(chunk, n);
    if (seen.find(ZANDREL_VERSION) != std::string::npos) took = us(clk::now() - t);
  }
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  close(fd);
  return took;
}

// The program on the big mission, on whatever terminal is in use: true when
// it returned, false when it was left some other way (its keys ran out).
bool runbig(sessiondata& s) {
  std::string name = "big";
  char prog[] = "zandrel";
  char* args[] = {prog, name.data(), nullptr};
  try {
    zandrel::zandrel(s, 2, args);
    return true;
  } catch (const leaving&) {
    return false;
  }
}

// The bytes sent while a burst of `count` Down keys is taken in the ship
// group editor of the big mission, frames held back or not; -1 when the
// session does not go as written.
long burst(sessiondata& s, FILE* out, FILE* in, int count, bool hold, screen& shown) {
  resetconsole();
  scriptedkeyboard before, after;
  before.type(" ").press(key::enter).line("1");  // the title, Edit Ships, group 1
  after.press(key::esc).press(key::esc);         // back, leave: nothing changed, nothing asked
  cursesterminal real(out, in);
  real.holdframes(hold);
  bursting term(real, before, after, count, fileno(in));
  useterminal(&term);
  bool finished = runbig(s);
  useterminal(nullptr);
  real.restore();
  drain();
  if (!finished || !term.done || after.left()) return -1;
  shown = term.shown;
  return term.bytes;
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<size_t>(p * (v.size() - 1) + 0.5)];
}

}  // namespace

int main(int argc, char** argv) {
  std::string editor = std::filesystem::absolute(argv[0]).parent_path() / "zandrel";
  bool each = false;
  bool answersync = false;  // as a terminal that answered the query of its synchronized output
  // The figures are compared on xterm-256color unless another type is asked
  // for: terminals without background colour erase or colours cost more.
  const char* type = "xterm-256color";
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--each"))
      each = true;
    else if (!std::strcmp(argv[i], "--term") && i + 1 < argc)
      type = argv[++i];
    else if (!std::strcmp(argv[i], "--sync"))
      answersync = true;
  }
  if (const char* d = std::getenv("ZANDREL_BENCH_DUMP")) dump = std::fopen(d, "w");
  std::string demo = ZANDREL_SOURCE_DIR "/demo";
  auto dir = std::filesystem::temp_directory_path() / ("renderbench." + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);

  // One session through every run, as one program would have it.
  auto owned = std::make_unique<sessiondata>();
  sessiondata& session = *owned;
  fixture::makebigmission(session, demo);
  double loadus = timed([&] {
    std::strcpy(session.startfile, "big");
    loadfile(session);
  });
  double saveus = timed([&] { savefile(session.mission, 0); });
  const missiondata& big = session.mission;
  if (big.ships[0] != shipslots || big.objects[0] != objectslots) {
    std::fprintf(stderr, "renderbench: the big mission did not load\n");
    return 1;
  }

  int slave = -1;
  struct winsize ws {};
  ws.ws_row = 25;
  ws.ws_col = 80;
  if (openpty(&master, &slave, nullptr, nullptr, &ws) != 0) {
    std::perror("renderbench: openpty");
    return 1;
  }
  // One terminal type for every run, so figures compare across machines.
  setenv("TERM", type, 1);
  FILE* out = fdopen(slave, "w");
  FILE* in = fdopen(dup(slave), "r");

  resetconsole();
  scriptedkeyboard keys;
  fixture::benchscript(keys);
  auto setup = clk::now();
  double firstframeus = 0;
  bool synced = false;
  std::vector<sample> samples;
  long frames = 0, belowbound = 0;
  {
    cursesterminal real(out, in);
    if (answersync) real.syncanswer(2);
    measured term(real, keys);
    useterminal(&term);
    bool finished = runbig(session);
    if (!finished || keys.left()) {
      real.restore();
      std::fprintf(stderr, "renderbench: the session went astray (%zu keys left)\n", keys.left());
      return 1;
    }
    useterminal(nullptr);
    real.restore();
    drain();
    firstframeus = us(term.first - setup);
    samples = term.samples;
    frames = term.frames;
    belowbound = term.belowbound;
    synced = !real.frames().capabilities().sync.empty();
  }

  // The burst, drawn both ways, on the same terminal.
  const int burstkeys = 100;
  screen heldscreen, everyscreen;
  long held = burst(session, out, in, burstkeys, true, heldscreen);
  long everyframe = burst(session, out, in, burstkeys, false, everyscreen);
  // Both ways the editor took every key of the burst: the screens end alike.
  if (held < 0 || everyframe < 0 ||
      std::memcmp(heldscreen.cells, everyscreen.cells, sizeof heldscreen.cells) != 0) {
    std::fprintf(stderr, "renderbench: the burst session went astray (%ld %ld)\n", held,
                 everyframe);
    return 1;
  }

  std::vector<double> times;
  long bytes = 0, cells = 0, repaint = 0, bound = 0, sync = 0;
  // Frames that put up a new screen, and the others.
  long whole = 0, wholebytes = 0, otherbytes = 0, otherrepaint = 0, otherbound = 0;
  // The same by the rule of half of all the cells, for comparison.
  long halfwhole = 0, halfotherbytes = 0, halfotherrepaint = 0;
  spending others;
  // Of the others, those the emitter drew on a cleared screen.
  long clearframes = 0, clearbytes = 0, clearrepaint = 0;
  if (each)
    std::printf("%5s %8s %6s %6s %8s %10s %8s\n", "key", "bytes", "cells", "shown", "us", "repaint",
                "bound");
  for (size_t i = 0; i < samples.size(); ++i) {
    const auto& s = samples[i];
    times.push_back(s.micros);
    bytes += s.bytes;
    cells += s.cells;
    repaint += s.repaint;
    bound += s.bound;
    sync += s.parts.sync;
    // A frame puts up a new screen when it changes at least half the cells
    // that show something, before the key or after it: blanks that stay blank
    // are no part of either screen.
    if (s.cells >= 80 * 25 / 2) {
      ++halfwhole;
    } else {
      halfotherbytes += s.bytes;
      halfotherrepaint += s.repaint;
    }
    if (s.shown > 0 && 2 * s.cells >= s.shown) {
      ++whole;
      wholebytes += s.bytes;
    } else {
      otherbytes += s.bytes;
      otherrepaint += s.repaint;
      otherbound += s.bound;
      addto(others, s.parts);
      if (s.parts.clears) {
        ++clearframes;
        clearbytes += s.bytes;
        clearrepaint += s.repaint;
      }
    }
    if (each)
      std::printf("%5zu %8ld %6ld %6ld %8.1f %10ld %8ld\n", i + 1, s.bytes, s.cells, s.shown,
                  s.micros, s.repaint, s.bound);
  }
  // The goals: tighter on the type the figures are compared on.
  bool reference = !std::strcmp(type, "xterm-256color");
  std::printf("terminal type               %s\n", type);
  std::printf("keystrokes                  %zu\n", samples.size());
  std::printf("bytes sent                  %ld (%.2f per keystroke)\n", bytes,
              samples.empty() ? 0.0 : double(bytes) / samples.size());
  std::printf("cells changed               %ld\n", cells);
  std::printf("bytes per changed cell      %.2f   (goal: at most %s)\n",
              cells ? double(bytes) / cells : 0.0, reference ? "1.6" : "what curses sent");
  std::printf("fewest bytes, estimated     %ld; sent / estimate %.3f (goal: at most %s)\n", bound,
              bound ? double(bytes - sync) / bound : 0.0, reference ? "1.15" : "1.25");
  std::printf("frames below the estimate   %ld of %ld (goal: none)\n", belowbound, frames);
  std::printf("synchronized output         %s, %ld bytes of it\n",
              synced ? "announced or answered" : "not announced", sync);
  std::printf("full repaint bytes          %ld\n", repaint);
  std::printf("sent / full repaint         %.3f\n", repaint ? double(bytes) / repaint : 0.0);
  std::printf("frames putting up a new screen %ld (%ld bytes, %.0f%% of those sent)\n", whole,
              wholebytes, bytes ? 100.0 * wholebytes / bytes : 0.0);
  std::printf("sent / full repaint, others %.3f%s\n",
              otherrepaint ? double(otherbytes) / otherrepaint : 0.0,
              reference ? "  (goal: at most 0.08)" : "");
  std::printf("  with half of all cells as a new screen: %ld new screens, others %.3f\n", halfwhole,
              halfotherrepaint ? double(halfotherbytes) / halfotherrepaint : 0.0);
  std::printf("others on a cleared screen  %ld (%ld bytes, %.3f of their repaint); the rest %.3f\n",
              clearframes, clearbytes, clearrepaint ? double(clearbytes) / clearrepaint : 0.0,
              otherrepaint > clearrepaint
                  ? double(otherbytes - clearbytes) / (otherrepaint - clearrepaint)
                  : 0.0);
  std::printf("sent / estimate, others     %.3f\n",
              otherbound ? double(otherbytes - others.sync) / otherbound : 0.0);
  std::printf(
      "others, by part             moves %ld, returns to the cursor %ld, attributes %ld, "
      "erases %ld, characters %ld, cursor shown or hidden %ld, sync %ld\n",
      others.moves, others.returns, others.colours, others.erases, others.glyphs, others.cursor,
      others.sync);
  std::printf("per keystroke, median       %.1f us\n", percentile(times, 0.5));
  std::printf("per keystroke, 95th pct     %.1f us (goal: at most 1000)\n",
              percentile(times, 0.95));
  std::printf(
      "start to first frame        %.1f ms (goal: at most 20; the editor in a terminal of its "
      "own)\n",
      firstframe(editor) / 1000);
  std::printf("curses set-up to first frame %.1f ms (in this session)\n", firstframeus / 1000);
  std::printf("burst of %d Down keys, frames held back   %ld bytes\n", burstkeys, held);
  std::printf("burst of %d Down keys, every frame drawn %ld bytes\n", burstkeys, everyframe);
  std::printf("burst, held back / every frame          %.3f\n",
              everyframe ? double(held) / everyframe : 0.0);
  std::printf("load largest mission        %.1f us\n", loadus);
  std::printf("save largest mission        %.1f us\n", saveus);
  std::filesystem::current_path("/");
  std::filesystem::remove_all(dir);
  // An estimate far below what is sent is as much a fault as one above it.
  double goal = reference ? 1.15 : 1.25;
  if (bound && double(bytes - sync) / bound > goal) {
    std::fprintf(stderr, "renderbench: %.3f times the estimate, more than %.2f\n",
                 double(bytes - sync) / bound, goal);
    return 1;
  }
  return belowbound ? 1 : 0;
}
