#pragma once
// The modes that need no terminal: a listing of a mission, and a check of
// missions. Each reads its missions, writes to out and err only, and gives the
// exit status.

#include <cstdio>
#include <string>
#include <vector>

namespace zandrel {

// 0 when the mission was listed (without its briefing too: the listing says
// so), 2 when the mission file cannot be read.
int dumpmission(const std::string& name, bool json, std::FILE* out, std::FILE* err);

// One line on out per finding; 0 for none, 1 when the worst was a warning, 2
// for an error or a mission that cannot be read.
int checkmissions(const std::vector<std::string>& names, std::FILE* out);

}  // namespace zandrel
