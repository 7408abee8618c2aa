#pragma once
// The real terminal, through ncursesw: the virtual screen drawn as the
// difference to the last frame, on the alternate screen, and the keyboard
// read raw and decoded into PC key codes.

#include <cstdio>
#include <deque>
#include <stdexcept>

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
  void restore(const char* farewell = nullptr);

  // Draws every cell again, as after a resize.
  void redraw();
  // Whether a frame waits while further keys are already there (the default).
  void holdframes(bool on) { typeahead = on; }
  // Draws the frame held back, if any, as the wait for the next key does.
  void flush() {
    if (deferred) draw();
  }
  // Cells handed to curses since the start: the frame's changes only.
  long cellsdrawn() const { return cells; }

 private:
  int get(int waitms) override;
  void drawcell(int row, int col, const cell& c);
  void draw();
  bool typedahead();
  void setcursor(bool visible);
  void suspend();
  void resized();
  void notice();
  bool fits() const;
  void reporting(bool on);
  void takeevent(mouseevent e);

  keydecoder decoder;
  std::deque<unsigned char> pending;
  screen drawn;        // what the terminal shows now
  bool valid = false;  // drawn matches the terminal
  int top = 0;         // first screen row shown (1 when only 24 rows fit)
  const screen* last = nullptr;
  unsigned char in[64];
  int inlen = 0, inpos = 0;
  bool open = false;
  long cells = 0;
  bool typeahead = true;
  bool deferred = false;     // a frame was held back for keys waiting
  bool cursorshown = true;   // as curses was last told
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
