#pragma once
// The names of the coded fields of the group records. Every code outside a
// table, negative ones included, is "Unknown".

namespace zandrel {

// Craft types (crafttype, 1 to 17), space object types (objtype, 18 to 49),
// formations (formation, 0 to 11), mission requirements (goal, 0 to 16) and
// command directives (order, 0 to 31).
const char* shiptypetext(int type);
const char* objecttext(int type);
const char* formtext(int type);
const char* missiontext(int type);
const char* commandtext(int type);

// The side of a ship group or the owner of an object group (0 to 3), and the
// layout of an object group (0 to 3).
const char* sidetext(int code);
const char* layouttext(int code);
// The layout as an object group shows it: "None" for a type that is neither a
// mine nor an asteroid, whatever the layout byte holds.
const char* grouplayouttext(int objtype, int layout);

}  // namespace zandrel
