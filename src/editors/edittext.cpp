#include "editors/edittext.h"

namespace zandrel {

// Not yet built.
void edittext() {}

}  // namespace zandrel
