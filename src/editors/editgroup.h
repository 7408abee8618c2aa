#pragma once

namespace zandrel {

// The ship group editor.
void editgroup();

}  // namespace zandrel
