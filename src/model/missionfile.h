#pragma once
// Layout of the mission file (".xwi"), named once for loading, saving, the
// emergency copies, the tests and the fuzzers:
//   0     header, 10 bytes: 2 mission length (minutes, 0 for none),
//         4 escape pods (0 captured, else rescued), 8 the Death Star flag;
//         byte 0 goes out as 2 when it is 0
//   10    the completion message, 3 lines of 64 bytes
//   202   the ship group count, a word (low byte used)
//   204   the object group count, a word (low byte used)
//   206   the ship group records, 148 bytes each, then the object group
//         records, 70 bytes each

#include <cstddef>

#include "model/objectgroup.h"
#include "model/shipgroup.h"

namespace zandrel::missionfile {

constexpr int headersize = 10;
constexpr int lengthbyte = 2;              // header byte: mission length in minutes
constexpr int podsbyte = 4;                // header byte: 0 captured, else rescued
constexpr int deathstarbyte = 8;           // header byte: 1 with the Death Star
constexpr unsigned char defaultfirst = 2;  // header byte 0 as saved when it is 0

constexpr int lines = 3;  // of the completion message
constexpr int linesize = 64;
constexpr int textat = headersize;
constexpr int countsize = 2;
constexpr int shipcountat = textat + lines * linesize;  // 202
constexpr int objcountat = shipcountat + countsize;     // 204
constexpr int recordsat = objcountat + countsize;       // 206

// Where ship group i and object group j (from 0) start in a file of s ship
// groups.
constexpr long shipat(int i) { return recordsat + long{shipfield::size} * i; }
constexpr long objat(int s, int j) { return shipat(s) + long{objfield::size} * j; }
// The length of a file of s ship groups and o object groups.
constexpr std::size_t filesize(int s, int o) { return static_cast<std::size_t>(objat(s, o)); }

static_assert(shipcountat == 202 && objcountat == 204 && recordsat == 206);

}  // namespace zandrel::missionfile
