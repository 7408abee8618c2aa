#pragma once
// The program's pseudo-random generator: seeded once at start-up, each draw an
// integer from 0 to 32767. Its own, so a seed gives the same draws everywhere.

namespace zandrel {

void seedrandom(unsigned seed);
int draw();

}  // namespace zandrel
