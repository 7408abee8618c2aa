#pragma once
// Layout of the 148-byte ship group record: three 16-byte texts, then 50
// little-endian words of which most are used by their low byte only.

namespace zandrel::shipfield {

constexpr int size = 148;
constexpr int textsize = 16;
constexpr int textmax = 15;  // characters the editor keeps; the rest is NUL

constexpr int designation = 0;
constexpr int cargo = 16;
constexpr int specialcargo = 32;
constexpr int specialship = 48;  // 17 (nospecial): no craft carries it
constexpr int crafttype = 50;
constexpr int side = 52;
constexpr int cripple = 54;
constexpr int shipcount = 56;
constexpr int waves = 58;
constexpr int arrivecond = 60;
constexpr int arrivetime = 62;
constexpr int arriveafter = 64;
constexpr int mothership = 66;
constexpr int warpin = 68;
constexpr int warpout = 70;
constexpr int xpos = 72;  // seven coordinate words, positions 1 to 7
constexpr int ypos = 86;
constexpr int zpos = 100;
constexpr int posused = 114;
constexpr int formation = 128;
constexpr int playership = 130;
constexpr int level = 132;
constexpr int order = 134;
constexpr int speeddock = 136;
constexpr int color = 138;
// The word at 140 belongs to no field: it is carried unchanged.
constexpr int goal = 142;
constexpr int target1 = 144;
constexpr int target2 = 146;

constexpr int nospecial = 17;
constexpr int noref = 0xFFFF;    // a group reference to no group
constexpr int normalabove = 40;  // an arrive-after byte above it arrives normally

constexpr int positions = 7;
// Offset of a position's word on one axis; k counts from 1.
constexpr int at(int axis, int k) { return axis + 2 * (k - 1); }

}  // namespace zandrel::shipfield
