#pragma once
// Layout of the briefing file (".brf"), N = byte 2, T = start of the text
// block, L = file length:
//   6            N position records (6 bytes), then the same N again
//   6 + 12N      N craft entries (64 bytes): type at 0, side at 2, name at 8..23
//   T - 205      the blank window, 200 bytes
//   T            the text block, to the end of the file: length-prefixed
//                strings, the title record first ("len len > title...")
// The briefing file belongs to the flight simulator; the program keeps its
// length and every byte it does not name.

namespace zandrel::briefingfile {

constexpr int countbyte = 2;  // N
constexpr long positionsat = 6;
constexpr int positionsize = 6;  // X fine, X coarse, Y fine, Y coarse, Z fine, Z coarse
constexpr int craftsize = 64;
constexpr int crafttypeat = 0;
constexpr int craftsideat = 2;
constexpr int craftnameat = 8;
// The second set of position records, and the craft entries, of N craft.
constexpr long secondpositionsat(long n) { return positionsat + positionsize * n; }
constexpr long craftat(long n, int i) {
  return positionsat + 2 * positionsize * n + long{craftsize} * i;
}

// The longest briefing file the program edits: real ones are a few
// kilobytes, and a longer one would cost its length in every save.
constexpr long long largest = 256LL << 20;

constexpr int briefsize = 5000;  // bytes of the text block the program holds
constexpr int titleat = 3;       // in the text block, after two length bytes and ">"
constexpr int windowsize = 200;
constexpr long windowback = 205;  // the window starts this far before T
constexpr int maxtexts = 10;      // flight instructions, and background pages

// The title record lies an even distance of at least this many bytes before
// the end, and not within the last such distance of the file's start.
constexpr long titlenearest = 1000;
constexpr long titlemargin = 100;

}  // namespace zandrel::briefingfile
