#pragma once
// What the console layer draws to and reads keys from: the real terminal
// (through ncursesw) or a scripted keyboard in the tests.

#include "console/mouse.h"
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
  // The window's size in cells; a terminal that cannot tell has 80 x 25.
  virtual cellsize size() const { return {screen::width, screen::height}; }
  // While on, a change of the window's size is read as a key of its own: 0,
  // then scan::resize. Off (as every screen but the map has it), a change is
  // drawn by the terminal alone and the program sees nothing of it.
  virtual void resizekeys(bool on) { (void)on; }
  // While on, the next key read may be a mouse event over the screen: 0, then
  // scan::mouse, with mouse() telling which. Off, events are dropped.
  virtual void mousekeys(bool on) { (void)on; }
  virtual mouseevent mouse() const { return {}; }
};

// The terminal the console uses from now on; nullptr restores the default,
// which has no keys.
void useterminal(terminal* t);
terminal& currentterminal();

}  // namespace zandrel
