#include "editors/editgroup.h"

namespace zandrel {

// Not yet built.
void editgroup() {}

}  // namespace zandrel
