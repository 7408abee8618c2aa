#include "model/coordinates.h"

#include <cmath>
#include <cstdlib>

namespace zandrel {

namespace {

constexpr int coarsestep = 1600;  // metres
constexpr int finestep = 6;

// What coordtokm reads from a word, in whole metres.
long metres(coord w) {
  if (w.coarse > 128) return coarsestep * (w.coarse - 255L) + finestep * (w.fine - 256L);
  return coarsestep * long{w.coarse} + finestep * long{w.fine};
}

// Of two words on either side of m, the one that reads back nearer. m was
// truncated toward zero, so on a tie the value typed lies farther out.
coord nearer(long m, coord a, coord b) {
  long da = std::labs(metres(a) - m), db = std::labs(metres(b) - m);
  if (da != db) return da < db ? a : b;
  return std::labs(metres(a)) > std::labs(metres(b)) ? a : b;
}

unsigned char low(long v) { return static_cast<unsigned char>(v & 0xFF); }

}  // namespace

float coordtokm(unsigned char fine, unsigned char coarse) {
  double km;
  if (coarse > 128)
    km = (coarse - 255) * 1.6 + (fine - 256) * 0.006;
  else
    km = coarse * 1.6 + fine * 0.006;
  return static_cast<float>(km);
}

coord kmtocoord(float km) {
  // The product is formed in double: in single precision 0.018 km would
  // become 18 m instead of the 17 m its float really holds.
  long m = static_cast<long>(std::trunc(static_cast<double>(km) * 1000.0));
  long q = m / coarsestep;
  long r = m - coarsestep * q;
  long s = r / finestep;
  if (km >= 0) {
    if (s <= 255) return {low(s), low(q)};
    // 1536 to 1599 m past a coarse step: between its last fine step and the next step.
    return nearer(m, {255, low(q)}, {0, low(q + 1)});
  }
  if (s <= -1 && s >= -256) return {low(s + 256), low(q - 1)};
  if (s == 0)  // at or within 5 m below a whole step: between 6 m below it and the next word up
    return nearer(m, {255, low(q - 1)}, {0, low(q)});
  // 1542 to 1599 m below a whole step: the lowest fine step of this word or 6 m below the next
  // step.
  return nearer(m, {255, low(q - 2)}, {0, low(q - 1)});
}

float getkm(const unsigned char* rec, int at) { return coordtokm(rec[at], rec[at + 1]); }

void setkm(unsigned char* rec, int at, float km) {
  coord w = kmtocoord(km);
  rec[at] = w.fine;
  rec[at + 1] = w.coarse;
}

}  // namespace zandrel
