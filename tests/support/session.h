#pragma once
// A program run under the scripted keyboard, from a clean start.

#include "console/scripted.h"

namespace zandrel {

// Puts the mission, its names and briefing, the clipboard and the pending
// start name and the undo history back to their state at program start.
void resetmission();

// Installs a scripted keyboard for the life of the object and puts the
// console and the mission back to their start.
struct scriptedsession {
  scriptedkeyboard keys;
  scriptedsession();
  ~scriptedsession();
};

}  // namespace zandrel
