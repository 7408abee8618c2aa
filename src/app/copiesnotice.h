#pragma once
// After the title screen: the mission about to be opened has emergency copies
// newer than its file, and the way to open them. Reads a key only when it
// shows something. startfile is the name given on the command line, "" for
// none.

namespace zandrel {

void copiesnotice(const char* startfile);

}  // namespace zandrel
