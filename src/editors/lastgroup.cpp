/*
 * Keeps one program-wide groupref, made on the first call, which callers change through the
 * reference.
 */
#include "editors/lastgroup.h"

namespace zandrel {

groupref& lastgroup() {
  static groupref last;
  return last;
}

}  // namespace zandrel
