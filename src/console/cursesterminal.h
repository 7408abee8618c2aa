#pragma once
// The real terminal: its modes kept by ncursesw, the virtual screen drawn by
// our own emitter as the difference to the last frame, on the alternate
// screen, and the keyboard read raw and decoded into PC key codes.

#include <cstdio>
#include <deque>
#include <memory>
#include <stdexcept>

#include "console/emitter.h"
#include "console/keydecoder.h"
#include "console/terminal.h"

namespace zandrel {

class cursesterminal : public terminal, private bytesource {
 public:
  // Sets up the terminal on these streams; throws std::runtime_error when it
  // cannot be used.
  explicit cursesterminal(FILE* out = stdout, FILE* in = stdin);
  ~cursesterminal() override;
  cursesterminal(const cursesterminal&) = delete;
  cursesterminal& operator=(const cursesterminal&) = delete;

  void show(const screen& s) override;
  int key() override;
  cellsize size() const override;
  void resizekeys(bool on) override;
  void mousekeys(bool on) override { clicks = on; }
  mouseevent mouse() const override { return event; }

  // Gives the terminal back as it was; the farewell line, if any, is then
  // written to the shell. Safe to call more than once.
  void restore(const char* goodbye = nullptr);

  // Draws every cell again, as after a resize.
  void redraw();
  // Whether a frame waits while further keys are already there (the default).
  void holdframes(bool on) { typeahead = on; }
  // Draws the frame held back, if any, as the wait for the next key does.
  void flush() {
    if (deferred) draw();
  }
  // Cells of the frames that changed since the start.
  long cellsdrawn() const { return cells; }
  // The last frame drawn again by curses' own redraw (a clear, then every
  // cell), the reference the rendering benchmark compares with; restate()
  // then puts the cursor and attributes back as the emitter left them.
  void cursesrepaint();
  void restate();
  const emitter& frames() const { return *emit; }
  // The terminal's answer to the query of the synchronized output mode.
  void syncanswer(int value) { emit->syncanswer(value); }

 private:
  int get(int waitms) override;
  void draw();
  void send(const std::string& bytes);
  bool typedahead();
  void giveback();
  void suspend();
  void takeback();
  void resized();
  void notice();
  bool fits() const;
  void reporting(bool on);
  void takeevent(mouseevent e);

  keydecoder decoder;
  std::deque<unsigned char> pending;
  screen drawn;             // what the terminal shows now
  screen enlarge;           // the notice of a window too small
  bool valid = false;       // drawn matches the terminal
  bool noticeup = false;    // the terminal shows the notice instead
  int top = 0;              // first screen row shown (1 when only 24 rows fit)
  int shown = 0, wide = 0;  // rows and columns of it shown
  std::unique_ptr<emitter> emit;
  std::string farewell;  // what gives the terminal's attributes back
  const screen* last = nullptr;
  unsigned char in[64];
  int inlen = 0, inpos = 0;
  bool open = false;
  long cells = 0;
  bool typeahead = true;
  bool deferred = false;     // a frame was held back for keys waiting
  bool notices = false;      // a change of size is read as a key
  bool noticewaits = false;  // one came and is not read yet
  int infd, outfd;
  bool mousewanted = false;  // reporting is on while the terminal is ours
  bool reportson = false;    // as the terminal was last told
  bool clicks = false;       // the read takes mouse events
  mouseevent event;          // the last one read
  clickcounter counter;
};

}  // namespace zandrel
