#include "ui/grouplists.h"

#include "ui/console.h"

namespace zandrel {

// Not yet built: the lists come with the group records and vocabularies.
void shiplist() { clearscreen(); }
void objectlist() {}

}  // namespace zandrel
