#include "model/bearing.h"

#include <algorithm>
#include <cmath>

#include "model/coordinates.h"
#include "model/shipgroup.h"

namespace zandrel {

using shipfield::at;

fix fixof(const missiondata& m, int group) {
  const unsigned char* rec = m.buf[group];
  const unsigned char* first = m.buf[0];
  using shipfield::xpos, shipfield::ypos, shipfield::zpos;
  float dx = getkm(rec, at(xpos, 1)) - getkm(first, at(xpos, 1));
  float dy = getkm(rec, at(ypos, 1)) - getkm(first, at(ypos, 1));
  float dz = getkm(rec, at(zpos, 1)) - getkm(first, at(zpos, 1));
  double x2 = static_cast<double>(dx) * dx, y2 = static_cast<double>(dy) * dy;
  double z2 = static_cast<double>(dz) * dz;
  float range = static_cast<float>(std::sqrt(x2 + y2 + z2));
  float h = static_cast<float>(std::sqrt(x2 + y2));
  if (group == 0 || h == 0) return {};
  // The full circle is taken as 6.28318, not 2 pi, so due north comes out a
  // hair below zero and shows as -0.00.
  double theta = std::asin(std::clamp(static_cast<double>(dy / h), -1.0, 1.0)) / 6.28318 * 360;
  double bearing = dx >= 0 ? 90 - theta : 360 - (90 - theta);
  return {static_cast<float>(bearing), range};
}

}  // namespace zandrel
