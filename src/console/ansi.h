#pragma once
// The PC's colour numbers as the terminal's, for the emitter and for curses'
// own redraw alike.

namespace zandrel {

// The PC numbers its colours blue-green-red, the terminal red-green-blue;
// the bright bit (8) stays where it is.
constexpr signed char ansi(int c) {
  return static_cast<signed char>(((c & 1) << 2) | (c & 2) | ((c & 4) >> 2) | (c & 8));
}

}  // namespace zandrel
