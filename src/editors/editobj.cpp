#include "editors/editobj.h"

namespace zandrel {

// Not yet built.
void editobj() {}

}  // namespace zandrel
