#pragma once

namespace zandrel {

// The ship group editor.
void editgroup();
// The same without its question: it opens at group (0-based); a group the
// mission does not hold opens nothing.
void editgroupat(int group);

}  // namespace zandrel
