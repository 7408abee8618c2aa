#pragma once
// The group the user last edited, or chose on the map: the map shows it
// chosen when it opens again, and after an editor opened from it (whose group
// keys may have stepped to another group).

namespace zandrel {

struct groupref {
  bool ship = true;
  int group = 0;  // 0-based, in its own kind
  int load = -1;  // the load it was of (screens/loaddialog.h: loadcount)
  bool operator==(const groupref&) const = default;
};

groupref& lastgroup();

}  // namespace zandrel
