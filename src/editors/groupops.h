#pragma once
// Operations on whole group records: copy, clipboard, add and delete.

namespace zandrel {

void copyshipfunc(int dest, int src);
void copyobjfunc(int dest, int src);
void copyship();
void copyobj();
void copytoclip();
void copyfromclip();
void addship();
void addobject();
void delship();
void delobject();

}  // namespace zandrel
