// Check benchmark: a pack of generated missions (at full capacity, every
// field pseudo-random, each with its briefing) written to a scratch directory
// and checked as `zandrel --check` checks them, reading included. Prints the
// time per mission; the goal is under 1 ms.
//
//   build/checkbench [COUNT]   (1000 missions unless COUNT is given)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/batch.h"
#include "hostilemissions.h"
#include "missionfixtures.h"
#include "pack.h"

using namespace zandrel;
using namespace zandrel::fixture;

int main(int argc, char** argv) {
  int count = argc > 1 ? std::atoi(argv[1]) : 1000;
  if (count <= 0) {
    std::fprintf(stderr, "usage: checkbench [COUNT]\n");
    return 2;
  }
  scratchdir dir;
  std::vector<std::string> names = bench::writepack(count);
  std::FILE* out = std::fopen("/dev/null", "w");
  if (!out) return 1;
  auto start = std::chrono::steady_clock::now();
  int status = checkmissions(names, "", out);
  auto end = std::chrono::steady_clock::now();
  std::fclose(out);
  double ms = std::chrono::duration<double, std::milli>(end - start).count();
  std::printf("%d missions checked in %.1f ms: %.3f ms per mission (goal: under 1 ms)\n", count, ms,
              ms / count);
  // Random fields make findings: any status but 0 is the expected outcome.
  return status == 0 ? 1 : 0;
}
