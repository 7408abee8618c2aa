#pragma once
// The names of the coded fields of the group records. Every code outside a
// table, negative ones included, is "Unknown". A name is written exactly as it
// stands, never as a format, and nothing is written before or after it.

#include <cstdint>

namespace zandrel {

// By console write, in the current colours: craft types (crafttype, 1 to 17),
// space object types (objtype, 18 to 49) and formations (formation, 0 to 11).
void shiptype(std::int16_t type);
void object(std::int16_t type);
void form(std::int16_t type);

// By standard output write: mission requirements (goal, 0 to 16) and command
// directives (order, 0 to 31).
void mission(std::int16_t type);
void command(std::int16_t type);

// The side of a ship group or the owner of an object group (0 to 3), and the
// layout of an object group (0 to 3). The editors write them by standard output.
const char* sidetext(int code);
const char* layouttext(int code);
// The layout as an object group shows it: "None" for a type that is neither a
// mine nor an asteroid, whatever the layout byte holds.
const char* grouplayouttext(int objtype, int layout);

}  // namespace zandrel
