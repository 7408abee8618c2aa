#pragma once
// Running one of the program's routines, or the whole program, under the
// scripted keyboard.

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "app/program.h"
#include "console/leave.h"
#include "model/session.h"

namespace zandrel {

// A routine of the session, of its mission or of nothing, called on s.
template <typename routine_t>
void callon(sessiondata& s, routine_t&& routine) {
  if constexpr (std::is_invocable_v<routine_t, sessiondata&>)
    routine(s);
  else if constexpr (std::is_invocable_v<routine_t, missiondata&>)
    routine(s.mission);
  else
    routine();
}

// A routine of the mission as a routine of the session, for tables of both.
template <auto routine>
void onmission(sessiondata& s) {
  routine(s.mission);
}

// True when the routine returned, false when it waited for a key the script
// did not hold (its screen is then the one being shown). Any other end of the
// program fails the test.
template <typename routine_t>
bool returns(routine_t&& routine) {
  try {
    routine();
    return true;
  } catch (const leaving& l) {
    EXPECT_TRUE(l.keysout) << "the program ended with status " << l.status;
    return false;
  }
}
// The same for a routine of session s or of its mission.
template <typename routine_t>
bool returns(sessiondata& s, routine_t&& routine) {
  return returns([&] { callon(s, routine); });
}

// The whole program on session s with these arguments (the program's name
// first), until it ends: its status, or how it was left (keysout when the
// script ran out).
inline leaving runprogram(sessiondata& s, std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  try {
    int status = zandrel(s, static_cast<int>(argv.size()), argv.data());
    return leaving{status, 0, false};
  } catch (const leaving& l) {
    return l;
  }
}

}  // namespace zandrel
