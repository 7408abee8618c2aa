#include "model/playership.h"

#include "model/mission.h"

namespace zandrel {

void keepplayership() {
  if (buf[0][shipfield::playership] == 0) buf[0][shipfield::playership] = 1;
  for (int i = 1; i < ships[0] && i < shipslots; ++i) buf[i][shipfield::playership] = 0;
}

}  // namespace zandrel
