#pragma once

namespace zandrel {

// A single-line frame with its top-left corner at (xp, yp), xl columns wide,
// its bottom edge on row yp + yl. Only the frame cells are written.
void makebox(int xp, int yp, int xl, int yl);

}  // namespace zandrel
