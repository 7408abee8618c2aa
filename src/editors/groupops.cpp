#include "editors/groupops.h"

namespace zandrel {

// Not yet built.
void copyshipfunc(int, int) {}
void copyobjfunc(int, int) {}
void copyship() {}
void copyobj() {}
void copytoclip() {}
void copyfromclip() {}
void addship() {}
void addobject() {}
void delship() {}
void delobject() {}

}  // namespace zandrel
