#pragma once
// The kinds of space object types. Mines have their quantity counted per side
// of a square field; only mines and asteroids have a layout.

namespace zandrel {

constexpr bool ismine(int type) { return type >= 18 && type <= 21; }
constexpr bool isasteroid(int type) { return type >= 26 && type <= 33; }
constexpr bool isplanet(int type) { return type >= 34 && type <= 48; }
constexpr bool haslayout(int type) { return ismine(type) || isasteroid(type); }

}  // namespace zandrel
