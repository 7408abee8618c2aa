#pragma once
// After the title screen: the mission about to be opened has emergency copies
// newer than its file, and the way to open them. Reads a key only when it
// shows something.

namespace zandrel {

void copiesnotice();

}  // namespace zandrel
