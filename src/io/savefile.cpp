#include "io/savefile.h"

namespace zandrel {

// Not yet built.
void savefile(int) {}

}  // namespace zandrel
