#pragma once
// The words and numbers a ship group's fields are shown in, for the ship
// display and the listing alike, so both say the same thing.

#include <string>

#include "model/mission.h"

namespace zandrel {

// Pilot skill (level): "Novice" to "Top Ace", else "Unknown".
const char* leveltext(int code);
// Handicap (cripple): "w/o Missles", "w/ half Missles", "w/o Shields"; ""
// for none and for any other code.
const char* crippletext(int code);
// The event of the group named by arriveafter (arrivecond): "" for 0,
// "arrives" to "disabled" for 1 to 6, "? N" for any other code.
std::string conditiontext(int code);
// The colour byte: "Red", "Yellow", "Blue", else "???".
const char* colortext(int code);
// Position k (from 1) of a record in kilometres: "X:%5.2f Y:%5.2f Z:%5.2f".
std::string positiontext(const unsigned char* rec, int k);
// "Normal" for a group that arrives normally (arriveafter above 40),
// otherwise "After ship N " and the event.
std::string arrivetext(const unsigned char* rec);
// "None" or "Ship N", then ", Warp-In" and ", Warp-Out" where they are set.
std::string mothertext(const unsigned char* rec);
// The first group's initial speed, or every other group's docking duration
// ("N min").
std::string speeddocktext(const unsigned char* rec, bool first);
// A target reference as the display shows it: "N" for a group below count,
// "" for none and for a group that does not exist.
std::string targettext(const unsigned char* rec, int at, int count);

}  // namespace zandrel
