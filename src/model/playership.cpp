/*
 * Walks the ship group records once, bounded by shipslots whatever count ships[0] holds.
 */
#include "model/playership.h"

#include "model/grouprules.h"

namespace zandrel {

void keepplayership(missiondata& m) {
  keepplayer(m.buf[0], true);
  for (int i = 1; i < m.ships[0] && i < shipslots; ++i) keepplayer(m.buf[i], false);
}

}  // namespace zandrel
