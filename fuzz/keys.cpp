// Fuzz target: the input as the bytes a terminal sends, decoded into keys, in
// both of the decoder's modes (UTF-8 and single bytes). The bytes arrive on
// a clock of their own: all at once, in two parts split at every point with
// a moment between them shorter than any of the decoder's waits, or with a
// pause longer than every wait. It checks:
//  - a split with a short moment gives the same keys as the bytes at once;
//  - a pause separates the keys completely: those before it are the keys of
//    the first part alone, those after it the keys of the rest alone;
//  - without an Esc among them, every printable ASCII byte comes out as
//    its key, in order, and no other key is a printable ASCII one;
//  - a key is an ordinary code (never 0, which only leads an extended key)
//    or 0 and a scan code (a mouse report and a mode answer are events of their own), and every
//    decode takes a byte: the keys of n bytes are read in at most n decodes.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "console/keydecoder.h"
#include "console/keys.h"

using namespace zandrel;

namespace {

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "fuzzkeys: %s\n", what.c_str());
  std::abort();
}

// The bytes from split on come gap ms after those before it; a wait that
// ends sooner gets nothing. Once the bytes are out nothing more comes.
struct timedbytes : bytesource {
  const uint8_t* data;
  size_t size, at = 0, split;
  int gap;
  timedbytes(const uint8_t* data, size_t size, size_t split, int gap)
      : data(data), size(size), split(split), gap(gap) {}
  int get(int waitms) override {
    if (at >= size) return -1;
    if (at == split && gap > 0) {
      if (waitms >= 0 && waitms < gap) {
        gap -= waitms;
        return -1;
      }
      gap = 0;
    }
    return data[at++];
  }
};

// An extended key as 256 + its scan code, a mouse event as -1 and its fields,
// an answer to a mode query as -2, the mode and its state.
using keylist = std::vector<int>;

keylist decodeall(keydecoder& d, bytesource& in, const size_t& at, size_t size) {
  keylist keys;
  for (size_t decodes = 0; at < size || d.holding(); ++decodes) {
    if (decodes > size) fail("more decodes than bytes");
    unsigned char out[2];
    int n = d.decode(in, out);
    if (n == 1) {
      if (out[0] == 0) fail("an ordinary key with the code 0");
      keys.push_back(out[0]);
    } else if (n == 2) {
      if (out[0] != key::extended) fail("an extended key not led by 0");
      keys.push_back(256 + out[1]);
    } else if (n == keydecoder::mouse) {
      const mouseevent& e = d.event();  // a mouse report: an event of its own
      keys.insert(keys.end(), {-1, e.what, e.button, e.col, e.row, e.clicks});
    } else if (n == keydecoder::modeanswer) {
      keys.insert(keys.end(), {-2, d.answer().mode, d.answer().state});
    } else if (n != 0) {
      fail("a decode gave " + std::to_string(n) + " codes");
    }
  }
  return keys;
}

keylist decoded(bool utf8, const uint8_t* data, size_t size, size_t split, int gap) {
  keydecoder d(utf8);
  timedbytes in(data, size, split, gap);
  return decodeall(d, in, in.at, size);
}

bool printable(int k) { return k >= 0x20 && k <= 0x7E; }

std::string where(bool utf8, size_t split) {
  return std::string(utf8 ? "UTF-8" : "single bytes") + ", split at " + std::to_string(split);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 512) return 0;  // every split of every byte: the work grows as the square
  const int moment = keydecoder::escwait - 1,
            pause = std::max(keydecoder::seqwait, keydecoder::reportwait) + 1;
  for (bool utf8 : {true, false}) {
    keylist whole = decoded(utf8, data, size, size, 0);
    if (std::find(data, data + size, key::esc) == data + size) {
      keylist typed, got;
      for (size_t i = 0; i < size; ++i)
        if (printable(data[i])) typed.push_back(data[i]);
      std::copy_if(whole.begin(), whole.end(), std::back_inserter(got), printable);
      if (got != typed)
        fail(std::string("printable bytes were lost or made up, ") +
             (utf8 ? "UTF-8" : "single bytes"));
    }
    for (size_t split = 0; split <= size; ++split) {
      if (decoded(utf8, data, size, split, moment) != whole)
        fail("a short moment changed the keys: " + where(utf8, split));
      keylist parted = decoded(utf8, data, size, split, pause);
      keylist first = decoded(utf8, data, split, split, 0);
      keylist rest = decoded(utf8, data + split, size - split, size - split, 0);
      first.insert(first.end(), rest.begin(), rest.end());
      if (parted != first) fail("a pause did not part the keys: " + where(utf8, split));
    }
  }
  return 0;
}
