#include "io/loadfile.h"

namespace zandrel {

// Not yet built.
void loadfile() {}

}  // namespace zandrel
