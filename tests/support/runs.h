#pragma once
// Running one of the program's routines under the scripted keyboard.

#include <gtest/gtest.h>

#include "console/leave.h"

namespace zandrel {

// True when the routine returned, false when it waited for a key the script
// did not hold (its screen is then the one being shown). Any other end of the
// program fails the test.
inline bool returns(void (*routine)()) {
  try {
    routine();
    return true;
  } catch (const leaving& l) {
    EXPECT_TRUE(l.keysout) << "the program ended with status " << l.status;
    return false;
  }
}

}  // namespace zandrel
