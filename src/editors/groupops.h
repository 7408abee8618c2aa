#pragma once
// Operations on whole group records: copy, clipboard, add and delete.

#include <string>

#include "model/shipgroup.h"

namespace zandrel {

// The clipboard: one ship group record. It belongs to no mission, so it keeps
// its group across loads.
extern unsigned char clip[shipfield::size];

void copyshipfunc(int dest, int src);
void copyobjfunc(int dest, int src);
void copyship();
void copyobj();
void copytoclip();
void copyfromclip();
// What row 24 is to say after it: empty unless the new group has no craft
// entry in the briefing.
std::string addship();
void addobject();
// What became of the other groups' references, as a note for the menu (empty
// when nothing changed).
std::string delship();
void delobject();

}  // namespace zandrel
