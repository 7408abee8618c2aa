#pragma once

namespace zandrel {

// The object group editor.
void editobj();

}  // namespace zandrel
