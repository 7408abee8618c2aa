#pragma once
// Where a save may write in a briefing file and what it may put there,
// worked out from the file's own bytes the way the file format defines them,
// apart from the program's loader and saver, so that the fuzzers can hold a
// save to it.

#include <string>
#include <vector>

#include "missionfixtures.h"
#include "model/shipgroup.h"

namespace zandrel::fuzz {

using fixture::bytes;

// N (byte 2) and T (the text block, found by the backward search for the
// title marker) of a briefing file of the given bytes.
struct briefshape {
  long length = 0;
  long n = 0;
  long t = 0;
  bool marker = false;  // T came from a title marker, not from the end of the search
};
briefshape shapeof(const bytes& b);

// What a save does to one byte of the briefing file.
enum class kind : unsigned char {
  untouched,  // never written: must stay as it is
  text,       // the text block: without edits it stays, or an isolated 1 became 0
  window,     // the blank window: without edits it stays, or became a blank
  record,     // a position record or craft entry byte: value, when known
  several,    // written by more than one step: anything
};
struct cell {
  kind k = kind::untouched;
  int value = -1;  // for a record byte, what it must hold; -1 when open
};

// records: the 20 ship group records a save builds the position records and
// craft entries from, slot by slot, and count the mission's ship groups;
// without them the values are left open.
std::vector<cell> saveregions(const bytes& brief,
                              const unsigned char (*records)[shipfield::size] = nullptr,
                              int count = 0);

// Compares a briefing file after a save that followed a load with no edits
// to the file before. Empty when the save kept to its regions, otherwise
// what went wrong and where.
std::string checksave(const bytes& before, const bytes& after, const std::vector<cell>& regions);

}  // namespace zandrel::fuzz
