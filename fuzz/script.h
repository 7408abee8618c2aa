#pragma once
// The session fuzzer's input: the keys of a program run, with changes of the
// window's size, mouse events and signals that end the program among them.
// Each byte is a key but 0xFF, which leads an event:
//   0xFF 0xFF        the key 0xFF
//   0xFF 0xFE S      the signal signals[S % count] arrives
//   0xFF 0xFD H C R  a mouse event: its kind, button and clicks from H, its
//                    cell (a little beyond the largest window) from C and R
//   0xFF C L         the window becomes 1 + C columns by 1 + L rows (C < 0xFD)
// An event cut off by the end of the input is dropped.

#include <cstddef>
#include <cstdint>
#include <string>

#include "console/scripted.h"

namespace zandrel::fuzz {

// The signals a session may meet: those whose default ends the program,
// SIGINT among them (it keeps no changes).
extern const int signals[];
extern const int signalcount;

// Types at most cap keys and events of the input into keys. A change of size
// or a mouse event read as a key is two reads (0, then scan::resize or
// scan::mouse); any other entry is one.
struct typed {
  long entries = 0;
  long twice = 0;  // the changes of size and mouse events
};
typed typescript(scriptedkeyboard& keys, const uint8_t* data, size_t size, size_t cap);

// The events as input bytes, for the seeds.
std::string resizeevent(int cols, int lines);  // 1 to 253 columns, 1 to 256 rows
std::string signalevent(int sig);              // one of signals

}  // namespace zandrel::fuzz
