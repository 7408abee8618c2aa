#pragma once
// What the tests and the figures run in forked children, and the long sparse
// briefings they measure.

#include <functional>
#include <string>

#include "missionfixtures.h"

namespace zandrel::fixture {

// Who sends a signal: this process by kill(), this process by raise() (as
// abort() does), or another process.
enum class sender { killed, raised, other };

// Sends sig to this process as the terminal's key wait would meet it: let in
// for a moment under the wait's mask, then, when it is one that ends the
// program, the program is left as the key read leaves it.
void atkeywait(int sig, sender from = sender::killed);

// The files a child run leaves to tell how it ended.
constexpr const char* restoredmark = "restored";  // the terminal was given back
constexpr const char* unwoundmark = "unwound";    // by the program entry's way out

// In a forked child, in a directory holding m.xwi and m.brf: the program on
// m from the title screen under its own signal handlers, a change (the Death
// Star), then sig as the key wait meets it, and the way out the program
// entry takes (copies of the changes when the signal keeps them; the signal
// then ends the child). Exits 10 when the program ended by Esc, 20 when it
// was left without a signal, 21 when the signal did not end it.
[[noreturn]] void runtosignal(int sig, sender from = sender::killed);

// The high-water mark of memory, in KiB, of a child that runs f and exits;
// -1 when the child did not end well.
long childpeak(const std::function<void()>& f);

// A briefing of `length` bytes, mostly a hole that reads as zeros: N and the
// records at its start (its first 300 bytes), the text block (a title and
// filler, `briefingblock` bytes) at its end, where the search finds it at once.
constexpr long briefingblock = 1002;
void sparsebriefing(const std::string& name, long long length);

// size bytes of a file from offset from (fewer at its end).
bytes filepart(const std::string& name, long long from, long size);

}  // namespace zandrel::fixture
