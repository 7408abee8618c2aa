#pragma once
// The coordinate word: one position on one axis, a fine byte (steps of 6 m)
// followed by a coarse byte (steps of 1.6 km). Ship groups and object groups
// store their positions the same way.

namespace zandrel {

struct coord {
  unsigned char fine = 0;
  unsigned char coarse = 0;
  bool operator==(const coord&) const = default;
};

// Kilometres for display. A coarse byte above 128 is negative, counted from
// 255 (not 256), with the fine byte counted from 256; 128 itself is +204.8 km.
float coordtokm(unsigned char fine, unsigned char coarse);

// The word for a typed value from -100 to 100 km, in whole metres truncated
// toward zero. Where the remainder fits the fine byte the word reads back as
// whole coarse steps plus whole fine steps; where it does not (just below a
// whole coarse step, or at and just below a negative one) the word is the
// readable one nearest the value, so every value reads back within 35 m.
coord kmtocoord(float km);

// The coordinate word at offset at of a record, in place.
float getkm(const unsigned char* rec, int at);
void setkm(unsigned char* rec, int at, float km);

}  // namespace zandrel
