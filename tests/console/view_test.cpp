// What a terminal one row short shows of the 80 x 25 screen, what a frame
// sends, whether a read shows the cursor, and the real back-end on a
// pseudo-terminal: keys typed ahead, an unknown terminal type.

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/cursesterminal.h"
#include "console/framediff.h"
#include "console/leave.h"
#include "console/scripted.h"
#include "ptyread.h"
#include "session.h"

using namespace zandrel;

namespace {

struct ViewTest : ::testing::Test {
  scriptedsession session;
};

}  // namespace

// Each case writes on a cleared screen and leaves the cursor somewhere; the
// view of 24 rows must then start below `top` rows.
TEST_F(ViewTest, TwentyFourRowsHoldTheTextWrittenLastAndTheCursor) {
  struct viewcase {
    const char* name;
    int writerow;  // 0: nothing written
    const char* text;
    int cursorrow;
    int top;
  };
  const viewcase cases[] = {
      {"a message on row 25, the cursor back on row 24", 25, "Unable to locate", 24, 1},
      {"a title on row 1, the cursor on row 25", 1, "Title", 25, 0},
      {"text in the middle follows the cursor on row 25", 10, "x", 25, 1},
      {"text in the middle follows the cursor on row 24", 10, "x", 24, 0},
      {"nothing written follows the cursor", 0, "", 25, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetconsole();
    if (c.writerow) {
      moveto(5, c.writerow);
      conwrite(c.text);
    }
    moveto(1, c.cursorrow);
    EXPECT_EQ(thescreen().viewtop(24), c.top);
    EXPECT_EQ(thescreen().viewtop(25), 0);
  }
}

TEST_F(ViewTest, TheRowWrittenLastMovesUpWithAScrollAndGoesWithAClear) {
  moveto(1, 25);
  outwrite("last row\n");  // scrolls: the text is now on row 24, the cursor on 25
  EXPECT_EQ(rowtrimmed(24), "last row");
  EXPECT_EQ(thescreen().written, 24);
  EXPECT_EQ(thescreen().viewtop(24), 1);
  moveto(3, 10);
  conwrite("x");
  moveto(1, 24);
  cleareol();
  EXPECT_EQ(thescreen().written, 24) << "a clear to the end of a row with text is a write there";
  moveto(3, 10);
  conwrite("x");
  EXPECT_EQ(thescreen().written, 24) << "a write that changes nothing is no text written";
  clearscreen();
  EXPECT_EQ(thescreen().written, 0);
  moveto(1, 3);
  EXPECT_EQ(thescreen().viewtop(24), 0);
}

TEST_F(ViewTest, OnlyReadsOfTypedTextShowTheCursor) {
  session.keys.type("a").type("b").line("cd");
  readkey();
  EXPECT_FALSE(thescreen().cursor) << "readkey";
  readkeyecho();
  EXPECT_TRUE(thescreen().cursor) << "readkeyecho";
  readkey();
  char line[8];
  readline(line, sizeof line);
  EXPECT_TRUE(thescreen().cursor) << "readline";
}

TEST(FrameDiff, SendsTheChangedCellsOfTheViewAtTheirPlaceOnTheTerminal) {
  screen before, after;
  before.reset();
  after.reset();
  after.at(1, 1).ch = 'a';
  after.at(80, 25).ch = 'z';
  after.at(40, 12).attr = 0x1F;  // a colour alone is a change
  struct framecase {
    const char* name;
    bool known;  // the terminal shows `before`
    int top, rows;
    std::vector<std::pair<int, int>> sent;  // (row, col) on the terminal, 0-based
  };
  const framecase cases[] = {
      {"25 rows", true, 0, 25, {{0, 0}, {11, 39}, {24, 79}}},
      {"rows 2 to 25", true, 1, 24, {{10, 39}, {23, 79}}},
      {"rows 1 to 24", true, 0, 24, {{0, 0}, {11, 39}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<int, int>> sent;
    int n = framediff(&before, after, c.top, c.rows, [&](int row, int col, const cell& cl) {
      sent.emplace_back(row, col);
      EXPECT_EQ(cl, after.cells[row + c.top][col]);
    });
    EXPECT_EQ(sent, c.sent);
    EXPECT_EQ(n, static_cast<int>(sent.size()));
  }
  EXPECT_EQ(framediff(&after, after, 0, 25, [](int, int, const cell&) {}), 0);
  int all = 0, lastrow = -1;
  framediff(nullptr, after, 1, 24, [&](int row, int, const cell&) {
    ++all;
    lastrow = row;
  });
  EXPECT_EQ(all, 24 * 80) << "a terminal that shows nothing known gets every cell of the view";
  EXPECT_EQ(lastrow, 23);
}

namespace {

// The real back-end on a pseudo-terminal of 80 x 25; what it sends is read
// back from the other end.
struct onpty {
  int master = -1, slave = -1;
  FILE* out = nullptr;
  FILE* in = nullptr;
  std::string oldterm;
  bool hadterm = false;

  explicit onpty(const char* type) {
    struct winsize ws {};
    ws.ws_row = 25;
    ws.ws_col = 80;
    if (openpty(&master, &slave, nullptr, nullptr, &ws) != 0) throw std::runtime_error("openpty");
    if (const char* t = std::getenv("TERM")) {
      hadterm = true;
      oldterm = t;
    }
    setenv("TERM", type, 1);
    out = fdopen(slave, "w");
    in = fdopen(dup(slave), "r");
  }
  ~onpty() {
    if (hadterm)
      setenv("TERM", oldterm.c_str(), 1);
    else
      unsetenv("TERM");
    std::fclose(in);
    std::fclose(out);
    close(master);
  }
  long drain() { return fixture::drainpty(master); }
  // What the terminal is sent up to and including text, read as it comes
  // (the pseudo-terminal passes it on in its own time), for at most ten
  // seconds.
  std::string until(const std::string& text) {
    std::string out;
    for (int waited = 0; out.find(text) == std::string::npos && waited < 10000; waited += 50) {
      struct pollfd p {
        master, POLLIN, 0
      };
      char chunk[4096];
      if (poll(&p, 1, 50) <= 0) continue;
      ssize_t n = read(master, chunk, sizeof chunk);
      if (n > 0) out.append(chunk, static_cast<size_t>(n));
    }
    return out;
  }
  void type(const std::string& keys) {
    ASSERT_EQ(write(master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }
};

}  // namespace

TEST(CursesTerminal, KeysTypedAheadHoldTheFrameAndComeInOrder) {
  onpty pty("xterm-256color");
  screen s;
  s.reset();
  cursesterminal term(pty.out, pty.in);
  term.show(s);
  EXPECT_GT(pty.drain(), 0) << "the first frame";
  pty.type("ab\x1b[Bc");
  usleep(20000);
  std::string got;
  for (int i = 0; i < 5; ++i) {
    s.at(10 + i, 5).ch = static_cast<unsigned char>('0' + i);
    term.show(s);
    EXPECT_EQ(pty.drain(), 0) << "frame " << i << " went out with keys waiting";
    got += static_cast<char>(term.key());
  }
  EXPECT_EQ(got, std::string("ab\0Pc", 5)) << "keys reordered or lost";
  s.at(20, 5).ch = 'x';
  term.show(s);
  EXPECT_GT(pty.drain(), 0) << "the frame once the keys are taken";
  term.restore();
}

// A terminal whose description does not tell of the synchronized output
// mode is asked at the start; an answer that it knows the mode wraps every
// frame from then on, so that the terminal shows each at once.
TEST(CursesTerminal, TheSynchronizedOutputModeIsAskedAndTheAnswerWrapsTheFrames) {
  onpty pty("xterm-256color");
  screen s;
  s.reset();
  cursesterminal term(pty.out, pty.in);
  EXPECT_NE(pty.until("\x1b[?2026$p").find("\x1b[?2026$p"), std::string::npos)
      << "the mode was not asked";
  term.show(s);
  s.at(10, 5).ch = 'x';
  term.show(s);
  std::string before = pty.until("x");
  ASSERT_NE(before.find('x'), std::string::npos) << "the cell was not sent";
  EXPECT_EQ(before.find("\x1b[?2026h"), std::string::npos) << "wrapped before an answer";
  pty.type("\x1b[?2026;2$ya");
  EXPECT_EQ(term.key(), 'a');
  s.at(11, 5).ch = 'y';
  term.show(s);
  std::string after = pty.until("y");
  if (after.find("\x1b[?2026l", after.find('y')) == std::string::npos)
    after += pty.until("\x1b[?2026l");
  size_t opened = after.find("\x1b[?2026h"), y = after.find('y'),
         closed = after.rfind("\x1b[?2026l");
  ASSERT_NE(y, std::string::npos) << "the cell was not sent";
  EXPECT_TRUE(opened != std::string::npos && opened < y)
      << "the frame after the answer is not wrapped";
  EXPECT_TRUE(closed != std::string::npos && closed > y) << "the wrap is not closed after the cell";
  term.restore();
}

// Curses takes the output's translation of a line feed away (nonl), whatever
// the terminal had: a line feed then moves one row down only, the cheapest
// way there.
TEST(CursesTerminal, ALineFeedIsTheMoveOneRowDown) {
  for (bool translated : {true, false}) {
    SCOPED_TRACE(translated);
    onpty pty("xterm-256color");
    struct termios modes {};
    ASSERT_EQ(tcgetattr(pty.slave, &modes), 0);
    modes.c_oflag |= OPOST;
    if (translated)
      modes.c_oflag |= ONLCR;
    else
      modes.c_oflag &= ~ONLCR;
    ASSERT_EQ(tcsetattr(pty.slave, TCSANOW, &modes), 0);
    screen s;
    s.reset();
    s.cursor = false;
    cursesterminal term(pty.out, pty.in);
    term.show(s);
    pty.drain();
    s.at(5, 5).ch = 'a';
    s.at(5, 6).ch = 'b';
    term.show(s);
    char* sent = nullptr;
    size_t size = 0;
    std::FILE* dump = open_memstream(&sent, &size);
    fixture::drainpty(pty.master, dump);
    std::fclose(dump);
    std::string bytes(sent, size);
    std::free(sent);
    size_t a = bytes.find('a'), b = bytes.find('b');
    ASSERT_NE(a, std::string::npos);
    ASSERT_NE(b, std::string::npos);
    EXPECT_EQ(bytes.substr(a, b - a + 1), "a\n\bb");
    term.restore();
  }
}

// Curses' own redraw, the benchmark's reference: white on black is the
// terminal's own pair 0, sent with no colour at all, and a PC colour comes
// out as the terminal's colour of that name (PC red 4 is the terminal's 1,
// PC blue 1 its 4).
TEST(CursesTerminal, RepaintSendsWhiteOnBlackAsTheTerminalsOwnPair) {
  onpty pty("xterm-256color");
  screen s;
  s.reset();
  for (int x = 1; x <= 20; ++x) s.at(x, 3) = {static_cast<unsigned char>('a' + x % 26), 0x07};
  cursesterminal term(pty.out, pty.in);
  term.show(s);
  pty.drain();
  auto repaint = [&] {
    char* bytes = nullptr;
    size_t size = 0;
    FILE* dump = open_memstream(&bytes, &size);
    term.cursesrepaint();
    fixture::drainpty(pty.master, dump);
    std::fclose(dump);
    std::string out(bytes, size);
    std::free(bytes);
    return out;
  };
  std::string plain = repaint();
  ASSERT_NE(plain.find("bcdefghij"), std::string::npos) << "the text was not repainted";
  // Before the clear curses sets its own default colours; after it, none.
  size_t cleared = plain.find("\x1b[2J");
  ASSERT_NE(cleared, std::string::npos) << "no clear";
  plain.erase(0, cleared);
  for (const char* colour : {"\x1b[37m", "\x1b[40m", "\x1b[38;5;7m", "\x1b[48;5;0m"})
    EXPECT_EQ(plain.find(colour), std::string::npos) << "white on black sent as a colour pair";
  s.at(30, 5) = {'R', 0x14};  // red on blue
  term.show(s);
  pty.drain();
  std::string coloured = repaint();
  EXPECT_NE(coloured.find("\x1b[31m"), std::string::npos) << "PC red is not the terminal's red";
  EXPECT_NE(coloured.find("\x1b[44m"), std::string::npos) << "PC blue is not the terminal's blue";
  term.restore();
}

TEST(CursesTerminal, UnknownTypeIsNamedEscaped) {
  struct typecase {
    const char* type;
    const char* told;
  };
  const typecase cases[] = {
      {"foo", "its type \"foo\" is unknown"},
      {"a\x1b]b", "its type \"a\\x1b]b\" is unknown"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    onpty pty(c.type);
    try {
      cursesterminal term(pty.out, pty.in);
      ADD_FAILURE() << "the terminal was taken";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.told), std::string::npos) << e.what();
      EXPECT_EQ(std::string(e.what()).find("is TERM set"), std::string::npos) << e.what();
    }
  }
}

// A window resized: the key read gives 0 and scan::resize only while resize
// keys are asked for, the size is the new one, and a screen of another size
// is drawn whole, as many of its cells as the window holds.
TEST(CursesTerminal, ResizesAreKeysOnlyWhenAskedForAndScreensTakeTheirSize) {
  onpty pty("xterm-256color");
  screen s;
  s.reset();
  cursesterminal term(pty.out, pty.in);
  term.holdframes(false);
  term.show(s);
  pty.drain();
  EXPECT_EQ(term.size(), (cellsize{80, 25}));
  auto resizeto = [&](int cols, int lines) {
    struct winsize ws {};
    ws.ws_row = static_cast<unsigned short>(lines);
    ws.ws_col = static_cast<unsigned short>(cols);
    ASSERT_EQ(ioctl(pty.master, TIOCSWINSZ, &ws), 0);
    raise(SIGWINCH);  // the pseudo-terminal is no controlling terminal here
  };

  resizeto(120, 40);
  // Typed once the read waits: a key already there would be read before
  // the signal is taken.
  std::thread typist([&] {
    usleep(50000);
    pty.type("a");
  });
  EXPECT_EQ(term.key(), 'a') << "a resize is no key unless asked for";
  typist.join();
  EXPECT_EQ(term.size(), (cellsize{120, 40}));

  term.resizekeys(true);
  resizeto(200, 60);
  EXPECT_EQ(term.key(), key::extended);
  EXPECT_EQ(term.key(), scan::resize);
  EXPECT_EQ(term.size(), (cellsize{200, 60}));

  long before = term.cellsdrawn();
  screen big;
  big.resize(200, 60);
  big.at(200, 60).ch = 'z';
  term.show(big);
  EXPECT_EQ(term.cellsdrawn() - before, 200 * 60) << "a screen of a new size is drawn whole";
  EXPECT_GT(pty.drain(), 0);
  resizeto(150, 50);  // smaller than the screen until it is drawn again
  EXPECT_EQ(term.key(), key::extended);
  EXPECT_EQ(term.key(), scan::resize);
  before = term.cellsdrawn();
  big.at(1, 1).ch = 'a';
  big.at(180, 10).ch = 'b';  // beyond the window's columns now
  term.show(big);
  EXPECT_EQ(term.cellsdrawn() - before, 1) << "only the change, of the cells the window holds";
  term.resizekeys(false);
  before = term.cellsdrawn();
  term.show(s);
  EXPECT_EQ(term.cellsdrawn() - before, 80 * 25) << "the 80 x 25 screen drawn whole again";
  term.restore();
}

// At a window too small the notice takes the keys. It is drawn whole after
// every change of size, since what the terminal shows then is not known
// (the window may have cut or wrapped it); keys at the same size leave the
// terminal as it is, which already shows the notice. Enlarged, the screen is
// drawn whole again.
TEST(CursesTerminal, TheNoticeOfASmallWindowIsDrawnWholeOnlyAfterAChangeOfSize) {
  onpty pty("xterm-256color");
  screen s;
  s.reset();
  for (int c = 0; c < 10; ++c) s.at(5 + c, 3).ch = static_cast<unsigned char>("the screen"[c]);
  cursesterminal term(pty.out, pty.in);
  term.holdframes(false);
  term.show(s);
  pty.drain();
  const std::string clear = "\x1b[H\x1b[2J";  // xterm-256color's clear
  // What the program has sent since the last look.
  auto sent = [&] {
    std::string got;
    char chunk[4096];
    for (;;) {
      struct pollfd p {
        pty.master, POLLIN, 0
      };
      if (poll(&p, 1, 0) <= 0) return got;
      ssize_t n = read(pty.master, chunk, sizeof chunk);
      if (n <= 0) return got;
      got.append(chunk, static_cast<size_t>(n));
    }
  };
  auto until = [&](const std::string& text) {  // what it sends up to and with text
    std::string got;
    for (int i = 0; i < 400 && got.find(text) == std::string::npos; ++i) {
      usleep(5000);
      got += sent();
    }
    usleep(20000);
    return got + sent();
  };
  auto typed = [&](const char* keys) {  // typed and read by the program
    pty.type(keys);
    for (int i = 0, waiting = 1; i < 400 && waiting; ++i) {
      usleep(5000);
      ioctl(pty.slave, FIONREAD, &waiting);
    }
    usleep(100000);
  };
  auto resizeto = [&](int cols, int lines) {
    struct winsize ws {};
    ws.ws_row = static_cast<unsigned short>(lines);
    ws.ws_col = static_cast<unsigned short>(cols);
    ASSERT_EQ(ioctl(pty.master, TIOCSWINSZ, &ws), 0);
    kill(getpid(), SIGWINCH);  // to the process: the thread in the key wait takes it
  };

  std::string first, keys, second, again, back;
  resizeto(60, 20);
  std::thread user([&] {
    first = until("Please enlarge it.");
    typed("xyz");
    keys = sent();
    resizeto(70, 22);  // still too small
    second = until("Please enlarge it.");
    typed("w");
    again = sent();
    resizeto(80, 25);
    back = until("the screen");
    pty.type("q");
  });
  int got = term.key();
  user.join();
  EXPECT_EQ(got, 'q') << "a key typed at the notice was taken";
  struct phase {
    const char* name;
    const std::string& bytes;
    bool whole;  // a clear, and the text
    const char* text;
  };
  const phase phases[] = {
      {"the notice after the window shrank", first, true, "Please enlarge it."},
      {"three keys at the notice", keys, false, nullptr},
      {"the notice at another size still too small", second, true, "Please enlarge it."},
      {"a key at that size", again, false, nullptr},
      {"the screen once the window is enlarged", back, true, "the screen"},
  };
  for (const auto& p : phases) {
    SCOPED_TRACE(p.name);
    if (p.whole) {
      EXPECT_NE(p.bytes.find(clear), std::string::npos) << "not drawn on a cleared terminal";
      EXPECT_NE(p.bytes.find(p.text), std::string::npos);
    } else {
      EXPECT_EQ(p.bytes, "") << "the notice drawn again over itself";
    }
  }
  term.restore();
}

namespace {

// The mouse modes the bytes sent switch, in order: "on" for presses,
// releases and the wheel in SGR form, "off" for both modes cleared, "ask"
// for the query of mode 1000.
std::string mousemodes(const std::string& sent) {
  const std::pair<const char*, const char*> switches[] = {
      {"\x1b[?1000h\x1b[?1006h", "on"},
      {"\x1b[?1006l\x1b[?1000l", "off"},
      {"\x1b[?1000$p", "ask"},
  };
  std::string modes;
  for (size_t at = 0; at < sent.size(); ++at)
    for (const auto& [bytes, name] : switches)
      if (sent.compare(at, std::strlen(bytes), bytes) == 0) modes += std::string(name) + " ";
  // A mode switched alone would leave the terminal half in it.
  auto count = [](const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  for (const char* half : {"?1000h", "?1006h"})
    EXPECT_EQ(count(sent, half), count(modes, "on ")) << half;
  for (const char* half : {"?1000l", "?1006l"})
    EXPECT_EQ(count(sent, half), count(modes, "off ")) << half;
  return modes;
}

// Everything the program side sent since the last call.
std::string sent(int master) {
  char* text = nullptr;
  size_t length = 0;
  FILE* f = open_memstream(&text, &length);
  fixture::drainpty(master, f);
  std::fclose(f);
  std::string s(text, length);
  std::free(text);
  return s;
}

}  // namespace

// Reporting goes on where the terminal's description tells of the mouse,
// off when the terminal is given back; a description that does not tell is
// asked, and an answer that the mode is known turns it on; ZANDREL_MOUSE=0
// leaves the terminal alone.
TEST(CursesTerminal, MouseModesByTheDescriptionOrTheAnswer) {
  const struct {
    const char* type;
    const char* env;
    std::string answer;  // typed once the terminal is set up, before a key
    const char* modes;
  } cases[] = {
      {"xterm-256color", nullptr, "", "on off "},
      {"screen", nullptr, "", "on off "},
      {"linux", nullptr, "", "on off "},
      {"vt100", nullptr, "", "ask "},
      {"vt100", nullptr, "\x1b[?1000;2$y", "ask on off "},
      {"vt100", nullptr, "\x1b[?1000;0$y", "ask "},
      {"vt100", nullptr, "\x1b[?1006;2$y", "ask "},
      {"xterm-256color", "0", "", ""},
      {"vt100", "0", "\x1b[?1000;2$y", ""},
      {"xterm-256color", "1", "", "on off "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " ZANDREL_MOUSE=" + (c.env ? c.env : "unset"));
    if (c.env)
      setenv("ZANDREL_MOUSE", c.env, 1);
    else
      unsetenv("ZANDREL_MOUSE");
    onpty pty(c.type);
    std::string modes;
    {
      cursesterminal term(pty.out, pty.in);
      pty.type(c.answer + "a");
      EXPECT_EQ(term.key(), 'a') << "the answer is no key";
      modes = sent(pty.master);
      term.restore();
    }
    modes += sent(pty.master);
    EXPECT_EQ(mousemodes(modes), c.modes);
  }
  unsetenv("ZANDREL_MOUSE");
}

// A click through the real back-end: only while clicks are asked for, on the
// screen's cells through the view of a window one row short, a second press
// there a double click, and nothing beyond the window.
TEST(CursesTerminal, ClicksComeOnlyWhenAskedForOnTheScreensCells) {
  unsetenv("ZANDREL_MOUSE");
  onpty pty("xterm-256color");
  struct winsize ws {};
  ws.ws_row = 24;
  ws.ws_col = 80;
  ASSERT_EQ(ioctl(pty.master, TIOCSWINSZ, &ws), 0);
  screen s;
  s.reset();
  s.moveto(1, 25);
  s.outwrite("row 25");  // the view shows rows 2 to 25
  ASSERT_EQ(s.viewtop(24), 1);
  cursesterminal term(pty.out, pty.in);
  term.holdframes(false);
  term.show(s);
  pty.drain();
  pty.type("\x1b[<0;10;5Ma");
  EXPECT_EQ(term.key(), 'a') << "a click where none is asked for";
  term.mousekeys(true);
  pty.type("\x1b[<0;10;5M\x1b[<0;10;5m\x1b[M !!\x1b[<0;81;5M\x1b[<0;10;25M\x1b[<0;1;1Mb");
  const mouseevent want[] = {
      {mouseevent::press, 1, 10, 6},
      {mouseevent::release, 1, 10, 6},
      {mouseevent::press, 1, 1, 2},
      {mouseevent::press, 1, 1, 2, 2},
  };
  for (const mouseevent& e : want) {
    ASSERT_EQ(term.key(), key::extended);
    ASSERT_EQ(term.key(), scan::mouse);
    EXPECT_EQ(term.mouse(), e) << e.col << "," << e.row;
  }
  EXPECT_EQ(term.key(), 'b') << "a click beyond the window";
  term.restore();
}

namespace {

// The back-end on the pseudo-terminal in a child of its own process group
// (so that a stop stops it), its screen drawn, then body. The parent's part
// drives it; everything the child sent is read meanwhile.
struct childterminal {
  onpty pty{"xterm-256color"};
  pid_t pid = -1;
  std::string bytes;

  explicit childterminal(void (*body)(cursesterminal&)) {
    unsetenv("ZANDREL_MOUSE");
    pid = fork();
    if (pid != 0) return;
    setpgid(0, 0);
    std::signal(SIGSEGV, SIG_DFL);
    cursesterminal term(pty.out, pty.in);
    screen s;
    s.reset();
    term.holdframes(false);
    term.show(s);
    body(term);
    _exit(0);
  }
  ~childterminal() {
    if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  void read() { bytes += sent(pty.master); }
  // Waits (5 s at most) for the child to change as `options` asks (WUNTRACED:
  // stopped; 0: ended), reading all the while; its status, or -1.
  int waitfor(int options) {
    for (int i = 0; i < 500; ++i) {
      read();
      int status = 0;
      if (waitpid(pid, &status, options | WNOHANG) == pid) {
        read();
        if (options == 0) pid = -1;
        return status;
      }
      usleep(10000);
    }
    return -1;
  }
  // Waits until the child waits for a key (or 1 s), reading meanwhile.
  void settle() {
    for (int i = 0; i < 100; ++i) {
      read();
      char wchan[64] = {};
      std::string path = "/proc/" + std::to_string(pid) + "/wchan";
      if (FILE* f = std::fopen(path.c_str(), "r")) {
        size_t n = std::fread(wchan, 1, sizeof wchan - 1, f);
        std::fclose(f);
        if (n > 0 && std::strstr(wchan, "poll")) return;
      }
      usleep(10000);
    }
  }
};

// Keys until q; the terminal then given back.
void untilq(cursesterminal& term) {
  while (term.key() != 'q') {}
  term.restore();
}

}  // namespace

// After every way out the terminal reports no mouse, and continued after a
// stop it reports it again.
TEST(CursesTerminal, MouseModesOffAtEveryWayOut) {
  {
    SCOPED_TRACE("the end");
    childterminal c(untilq);
    c.settle();
    c.pty.type("q");
    EXPECT_EQ(c.waitfor(0), 0);
    EXPECT_EQ(mousemodes(c.bytes), "on off ");
  }
  {
    SCOPED_TRACE("a crash");
    childterminal c([](cursesterminal&) { raise(SIGSEGV); });
    int status = c.waitfor(0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV) << status;
    EXPECT_EQ(mousemodes(c.bytes), "on off ");
  }
  {
    SCOPED_TRACE("SIGTERM at the key wait");
    childterminal c([](cursesterminal& term) {
      try {
        term.key();
      } catch (const leaving& l) {
        term.restore();  // as the program entry does
        _exit(l.signal == SIGTERM ? 3 : 4);
      }
    });
    c.settle();
    kill(c.pid, SIGTERM);
    int status = c.waitfor(0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
    EXPECT_EQ(mousemodes(c.bytes), "on off ");
  }
  {
    SCOPED_TRACE("Ctrl+Z, then fg");
    childterminal c(untilq);
    c.settle();
    c.pty.type("\x1a");
    int status = c.waitfor(WUNTRACED);
    ASSERT_TRUE(WIFSTOPPED(status)) << status;
    EXPECT_EQ(mousemodes(c.bytes), "on off ") << "stopped with the mouse still reported";
    kill(c.pid, SIGCONT);
    c.settle();
    EXPECT_EQ(mousemodes(c.bytes), "on off on ") << "continued without the mouse";
    c.pty.type("q");
    EXPECT_EQ(c.waitfor(0), 0);
    EXPECT_EQ(mousemodes(c.bytes), "on off on off ");
  }
  {
    SCOPED_TRACE("SIGSTOP, then SIGCONT");
    childterminal c(untilq);
    c.settle();
    kill(c.pid, SIGSTOP);
    ASSERT_TRUE(WIFSTOPPED(c.waitfor(WUNTRACED)));
    kill(c.pid, SIGCONT);
    c.settle();
    c.pty.type("q");
    EXPECT_EQ(c.waitfor(0), 0);
    EXPECT_EQ(mousemodes(c.bytes), "on on off ") << "the terminal may have been another's";
  }
}
