// Every test starts on a fresh console and files layer, as the program
// does, whatever the test before it left there: a recovery asked for and
// never taken, the mouse refused, a hook into rewrites, a file still held.

#include <gtest/gtest.h>

#include "session.h"

namespace {

struct fresheach : testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { zandrel::freshlayers(); }
};

// Appended before main() runs the tests; the listeners own it.
const bool appended = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new fresheach);
  return true;
}();

}  // namespace
