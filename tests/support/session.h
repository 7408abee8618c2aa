#pragma once
// A program run under the scripted keyboard, from a clean start.

#include <string>

#include "console/scripted.h"

namespace zandrel {

// Puts the mission, its names and briefing, the clipboard and the pending
// start name and the undo history back to their state at program start.
void resetmission();

// The console and the files layer as the program starts with them: a fresh
// value of each (the briefing file the old one held is closed).
void freshlayers();

// Installs a scripted keyboard for the life of the object on a fresh console
// and files layer, with the mission put back to its start.
struct scriptedsession {
  scriptedkeyboard keys;
  scriptedsession();
  ~scriptedsession();
};

// Keys as a walk through the screens writes them: each byte a key, but ~ and
// a letter is a key of its own: ~d ~u ~l ~r the arrows, ~h F1, ~e Esc.
void typewalk(scriptedkeyboard& k, const std::string& keys);
// n times Down, as typewalk() reads them.
std::string downs(int n);

}  // namespace zandrel
