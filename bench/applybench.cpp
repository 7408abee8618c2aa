// Apply benchmark: a pack of generated missions (at full capacity, every
// field pseudo-random, each with its briefing) written to a scratch
// directory, then a listing applied to each as `zandrel --apply` does:
// reading, setting, and the save with its syncs. Twice: a short listing
// (every ship group's level and the mission's length) and a whole one (the
// listing of another mission, its bytes lines included). Prints the time per
// mission; the goal is under 2 ms. Each result is read back and checked.
//
//   build/applybench [COUNT]   (1000 missions unless COUNT is given)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/batch.h"
#include "files/readpath.h"
#include "hostilemissions.h"
#include "missionfixtures.h"
#include "model/applylisting.h"
#include "model/bytelisting.h"
#include "model/fields.h"
#include "model/listing.h"
#include "model/saveimage.h"
#include "pack.h"

using namespace zandrel;
using namespace zandrel::fixture;

namespace {

// Applies listing to every mission; false when one was refused.
bool applyall(const std::vector<std::string>& names, const std::string& listing, double& ms) {
  auto start = std::chrono::steady_clock::now();
  for (const auto& name : names)
    if (applymission(listing, {}, name, stdin, stderr) != 0) return false;
  auto end = std::chrono::steady_clock::now();
  ms = std::chrono::duration<double, std::milli>(end - start).count();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int count = argc > 1 ? std::atoi(argv[1]) : 1000;
  if (count <= 0) {
    std::fprintf(stderr, "usage: applybench [COUNT]\n");
    return 2;
  }
  scratchdir dir;
  std::vector<std::string> names = bench::writepack(count);
  const bytes briefing = capacitybriefing();

  std::string levels = "mission length: 30 minutes\n";
  for (int g = 1; g <= shipslots; ++g)
    levels += "ship group " + std::to_string(g) + " level: Ace\n";
  writefile("levels.txt", bytes(levels.begin(), levels.end()));
  auto m = std::make_unique<missiondata>();
  writefile("other.xwi", capacitymission(static_cast<unsigned>(count) + 1));
  writefile("other.brf", briefing);
  if (readbypath("other", *m).how != pathread::ok) return 1;
  const bytes wanted = missionbytes(*m);
  std::string whole = listing(*m, true) + bytelisting(*m);
  writefile("whole.txt", bytes(whole.begin(), whole.end()));

  double shortms = 0, wholems = 0;
  if (!applyall(names, "levels.txt", shortms)) return 1;
  for (const auto& name : names) {
    if (readbypath(name, *m).how != pathread::ok || m->header[2] != 30) return 1;
    for (int g = 0; g < m->ships[0]; ++g)
      if (getbyte(m->buf[g], shipfield::level) != 3) return 1;
  }
  if (!applyall(names, "whole.txt", wholems)) return 1;
  for (const auto& name : names)
    if (readfile(name + ".xwi") != wanted) return 1;
  // The whole listing's reading and setting alone, in memory.
  std::vector<listingline> lines = listinglines(whole);
  auto into = std::make_unique<missiondata>();
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < count; ++i) {
    *into = *m;
    if (!applylisting(*into, lines, true).empty()) return 1;
  }
  double memoryms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf(
      "%d missions: a short listing in %.1f ms, %.3f ms per mission; a whole one in %.1f ms, "
      "%.3f ms per mission (goal: under 2 ms); the whole one's fields set in memory: %.3f ms "
      "per mission\n",
      count, shortms, shortms / count, wholems, wholems / count, memoryms / count);
  return 0;
}
