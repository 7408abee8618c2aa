#include "model/playership.h"

namespace zandrel {

void keepplayership(missiondata& m) {
  if (m.buf[0][shipfield::playership] == 0) m.buf[0][shipfield::playership] = 1;
  for (int i = 1; i < m.ships[0] && i < shipslots; ++i) m.buf[i][shipfield::playership] = 0;
}

}  // namespace zandrel
