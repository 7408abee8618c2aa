#pragma once
// The rules that tie a field of a ship group to another field or to the
// mission's groups, each named once and used wherever it is applied. Where
// the screens and the checks read a pair of fields apart, both readings are
// here under names of their own.

namespace zandrel {

// Whether the group has a special cargo text: without one no craft carries
// it, so the listing takes no special craft and the checks look at none.
bool hasspecialcargo(const unsigned char* rec);

// The special craft as the display, the listing and the JSON show it: by
// number for an index of at most the craft count (so one past the last craft
// too), else none.
bool specialshown(const unsigned char* rec);
// What the checks warn of: a special cargo on a craft at or past the craft
// count. Without a special cargo text, or at nospecial, it is the usual "no
// craft". A craft one past the last is thus both shown and warned of.
bool specialpastcraft(const unsigned char* rec);

// The player flies a craft of the first group and of no other: the first
// group's player craft is at least 1, any other group's 0.
void keepplayer(unsigned char* rec, bool first);
// The player's craft is past the group's craft, which the checks call an error.
bool playerpastcraft(const unsigned char* rec);

// Whether a group reference's index names one of the mission's count groups:
// the display and the map show only such a target, the checks call any other
// an error, and a deleted group's references follow only such ones.
bool groupexists(int index, int count);

// Whether a command takes targets: Go to Rendezvous (11) and Disabled (12)
// take none, so their prompt asks for none and setting them clears both.
bool takestarget(int order);

// Whether the group arrives after another (its arrive-after byte at most 40)
// rather than normally.
bool arrivesafter(const unsigned char* rec);

}  // namespace zandrel
