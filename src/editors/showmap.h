#pragma once

namespace zandrel {

// The map of the mission: every group plotted on one plane, a group chosen
// by key and opened in its editor. Returns on Esc; it changes the mission
// only through the editors it opens.
void showmap();

}  // namespace zandrel
