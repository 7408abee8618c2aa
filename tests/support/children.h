#pragma once
// What the tests and the figures run in forked children, and the long sparse
// briefings they measure.

#include <string>

#include "missionfixtures.h"

namespace zandrel::fixture {

// Sends sig to this process as the terminal's key wait would meet it: let in
// for a moment under the wait's mask, then, when it is one that ends the
// program, the program is left as the key read leaves it.
void atkeywait(int sig);

// The high-water mark of memory, in KiB, of a child that runs f and exits;
// -1 when the child did not end well.
long childpeak(void (*f)());

// A briefing of `length` bytes, mostly a hole that reads as zeros: N and the
// records at its start (its first 300 bytes), the text block (a title and
// filler, `briefingblock` bytes) at its end, where the search finds it at once.
constexpr long briefingblock = 1002;
void sparsebriefing(const std::string& name, long long length);

// size bytes of a file from offset from (fewer at its end).
bytes filepart(const std::string& name, long long from, long size);

}  // namespace zandrel::fixture
