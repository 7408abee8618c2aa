#pragma once
// A program run under the scripted keyboard, from a clean start.

#include <string>

#include "console/scripted.h"
#include "model/session.h"

namespace zandrel {

// The console and the files layer as the program starts with them: a fresh
// value of each (the briefing file the old one held is closed).
void freshlayers();

// A fresh session (the mission, its names and briefing, the clipboard, the
// pending start name, the undo history, the map's view: the program as it
// starts) with a scripted keyboard installed for the life of the object, on a
// fresh console and files layer.
struct scriptedsession : sessiondata {
  scriptedkeyboard keys;
  scriptedsession();
  ~scriptedsession();
  // The session as the program starts, once more: the keys and the screen
  // as they are.
  void fresh() { static_cast<sessiondata&>(*this) = sessiondata{}; }
  scriptedsession(const scriptedsession&) = delete;
  scriptedsession& operator=(const scriptedsession&) = delete;
};

// Keys as a walk through the screens writes them: each byte a key, but ~ and
// a letter is a key of its own: ~d ~u ~l ~r the arrows, ~h F1, ~e Esc.
void typewalk(scriptedkeyboard& k, const std::string& keys);
// n times Down, as typewalk() reads them.
std::string downs(int n);

}  // namespace zandrel
