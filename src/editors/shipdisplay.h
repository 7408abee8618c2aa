#pragma once
// One ship group on the whole screen: its 16 items on rows 4 to 19 and, at the
// top right, its bearing and range from the first group's starting position.

namespace zandrel {

// Seen from the first ship group: bearing in degrees clockwise from +Y (about
// 0 up to 360) and range in kilometres, both 0 for the first group itself and
// for a group straight above or below it.
struct fix {
  float bearing = 0;
  float range = 0;
};
fix fixof(int group);

// Clears the screen and shows group (0-based). The player flies a craft of the
// first group only: showing it makes sure it names one, showing any other
// group takes the number away from it.
void showgroup(int group);

}  // namespace zandrel
