#pragma once
// Running one of the program's routines, or the whole program, under the
// scripted keyboard.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program.h"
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

// The whole program with these arguments (the program's name first), until
// it ends: its status, or how it was left (keysout when the script ran out).
inline leaving runprogram(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  try {
    int status = zandrel(static_cast<int>(argv.size()), argv.data());
    return leaving{status, 0, false};
  } catch (const leaving& l) {
    return l;
  }
}

}  // namespace zandrel
