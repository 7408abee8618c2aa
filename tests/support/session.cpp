/*
 * Puts the program's console and files layers back to their starting values and feeds it scripted
 * keys. Constructing a session resets those layers before its keyboard is installed, and
 * destroying it uninstalls the keyboard.
 */
#include "session.h"

#include "console/consolestate.h"
#include "files/files.h"
#include "files/filesstate.h"

namespace zandrel {

void freshlayers() {
  holdbriefing(-1);
  thefiles() = filesstate{};
  theconsole() = consolestate{};
}

scriptedsession::scriptedsession() {
  freshlayers();
  useterminal(&keys);
}

scriptedsession::~scriptedsession() { useterminal(nullptr); }

void typewalk(scriptedkeyboard& k, const std::string& keys) {
  for (size_t i = 0; i < keys.size(); ++i) {
    // A tilde at the very end has no letter after it and is typed as itself. An escape with an
    // unlisted letter types that letter alone, so "~~" gives one tilde.
    if (keys[i] != '~' || i + 1 == keys.size()) {
      k.type(keys.substr(i, 1));
      continue;
    }
    switch (keys[++i]) {
      case 'd': k.extended(scan::down); break;
      case 'u': k.extended(scan::up); break;
      case 'l': k.extended(scan::left); break;
      case 'r': k.extended(scan::right); break;
      case 'h': k.extended(scan::f1); break;
      case 'e': k.press(key::esc); break;
      default: k.type(keys.substr(i, 1)); break;
    }
  }
}

std::string downs(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "~d";
  return s;
}

}  // namespace zandrel
