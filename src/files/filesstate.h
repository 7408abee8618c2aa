#pragma once
// Everything the files layer keeps from one call to the next, in one value:
// what the mission's files were when last read or written, the briefing file
// held open, what a load under way has read, what the emergency copies are
// compared with, a recovery asked for, and the tests' hooks into a rewrite. A
// fresh value is the layer as the program starts with it; the tests start
// each session from one. No signal handler reads any of it: the copies are
// written once the program has unwound from the key wait, not in a handler.

#include <vector>

#include "files/emergency.h"
#include "files/files.h"

namespace zandrel {

struct filesstate {
  // The mission's two files as the program last read or wrote them. Kept
  // beside the mission value, not in it: an undo brings back an older
  // mission, never older files.
  fileid missionseen, briefingseen;
  // The briefing file as it was read or last saved, open for reading (-1
  // when there is none; holdbriefing() changes it): emergency copies are
  // made from it, so that a briefing renamed away or replaced since still
  // gives the bytes that were loaded. A fresh value does not close the one
  // held before it.
  int briefingheld = -1;

  // For tests: called before each step of a rewrite that changes a file on
  // disk ("write", "truncate", "sync", "rename", "xattr"); a result other
  // than 0 makes the step fail with that errno. Null in the program.
  int (*rewritefault)(const char* step) = nullptr;
  // For tests and figures: called just after the last comparison of the old
  // file, before it is replaced or written. Null in the program.
  void (*rewritechecked)() = nullptr;

  // The mission file the last read was of: it becomes the mission's when the
  // read is taken and the mission is named.
  fileid lastread;
  // A copy read in place of the mission file: the file it stands for is the
  // one a save compares with.
  fileid copystandsfor;
  bool readingcopy = false;

  // What the mission's files held when last loaded or saved, as the
  // emergency copies compare it.
  std::vector<unsigned char> keptmission;   // as comparable() gives it
  std::vector<unsigned char> keptbriefing;  // its image (briefingimage), valid with briefingkept
  long briefinglength = 0;                  // the briefing file's length then
  bool briefingkept = false;
  // A recovery from the copies: asked for, and under way.
  bool recoverarmed = false;
  bool fromcopies = false;          // the load under way reads copies
  bool recoveringbriefing = false;  // recovering names the briefing's copy
  keptcopy recovering;
};

filesstate& thefiles();

}  // namespace zandrel
