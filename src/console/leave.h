#pragma once
// Ending the program from deep inside a screen (the Exit item, the word exit
// at the file name prompt, a signal). It unwinds to the program entry, which
// restores the terminal and returns the status, so tests can watch it happen.

namespace zandrel {

struct leaving {
  int status = 0;
  int signal = 0;        // the signal that ended the program, 0 for none
  bool keysout = false;  // a scripted keyboard ran out of keys
};

[[noreturn]] void leave(int status);
[[noreturn]] void leaveonsignal(int sig);
[[noreturn]] void leavekeysout();

}  // namespace zandrel
