#pragma once

namespace zandrel {

// The object group editor.
void editobj();
// The same without its question, at group (0-based); a group the mission does
// not hold opens nothing.
void editobjat(int group);

}  // namespace zandrel
