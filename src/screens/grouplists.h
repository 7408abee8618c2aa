#pragma once

namespace zandrel {

// The ship groups with the program and mission titles, on a cleared screen.
void shiplist();
// The object groups, from column 46, over whatever the screen holds.
void objectlist();

}  // namespace zandrel
