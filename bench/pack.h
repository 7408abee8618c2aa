#pragma once
// A pack of generated missions for the benchmarks: at full capacity, every
// field pseudo-random, each with its briefing, written to the current
// directory as m0 to mCOUNT-1.

#include <string>
#include <vector>

namespace zandrel::bench {

// The base names written.
std::vector<std::string> writepack(int count);

}  // namespace zandrel::bench
