#pragma once
// What the console layer draws to and reads keys from: the real terminal
// (through ncursesw) or a scripted keyboard in the tests.

#include "console/screen.h"

namespace zandrel {

struct terminal {
  virtual ~terminal() = default;
  // Shows the frame. Called only when the program is about to wait for input.
  virtual void show(const screen& s) = 0;
  // The next key byte, as the PC delivered it: ordinary keys as their code,
  // extended keys as 0 followed by the scan code on the next call.
  // When no more input can come it ends the program through leave().
  virtual int key() = 0;
};

// The terminal the console uses from now on; nullptr restores the default,
// which has no keys.
void useterminal(terminal* t);
terminal& currentterminal();

}  // namespace zandrel
