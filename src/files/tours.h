#pragma once

namespace zandrel {

// The base name of mission `mission` of tour `tour` (both counted from 1) in
// the simulator's three tours, or nullptr for a pair outside them.
const char* tourmission(int tour, int mission);

}  // namespace zandrel
