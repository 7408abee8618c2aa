#pragma once
// A pseudo-random generator, each draw an integer from 0 to 32767. The
// program's is its session's (session.h), seeded once at start-up. Its own,
// so a seed gives the same draws everywhere.

namespace zandrel {

struct randomgen {
  unsigned long state = 1;
  void seed(unsigned s) { state = s; }
  int draw();
};

}  // namespace zandrel
