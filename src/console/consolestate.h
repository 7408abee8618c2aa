#pragma once
// Everything the console keeps from one call to the next, in one value: the
// virtual screen, the terminal it goes to, whether the mouse is the user's,
// and the colour pairs of curses' own redraw. A fresh value is the console as
// the program starts with it; the tests start each session from one.
//
// Not in it: what the signal handlers set and read (signals.cpp), and the
// terminal the crash handler gives back (cursesterminal.cpp). A handler may
// run at any moment, and stays installed for the life of the process, so
// what it reads is kept out of a value the tests replace: globals of their
// own, set before a handler can read them, the flags of a type written in
// one step.

#include <string>

#include "console/screen.h"

namespace zandrel {

struct terminal;

struct consolestate {
  screen scr;
  terminal* term = nullptr;     // none: no keys, a read ends the program
  bool mouseforbidden = false;  // nomouse(): the terminal's selection stays the terminal's

  // curses' own redraw (cursesrepaint): the colours the terminal has, and the
  // pairs made as colours are first used, set up at the first redraw.
  enum class colours { sixteen, eight, mono };
  struct cursespairs {
    colours palette = colours::mono;
    bool started = false;
    short pairs[8][16] = {};
    int nextpair = 1;
  } curses;

  // Where the padding tputs sends goes while a capability's bytes are made.
  std::string* padinto = nullptr;
};

consolestate& theconsole();

}  // namespace zandrel
