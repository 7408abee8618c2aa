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
// briefing: as readbypath takes it ("" beside the mission, "none", a file).
int dumpmission(const std::string& name, const std::string& briefing, bool json, std::FILE* out,
                std::FILE* err);

// One line on out per finding; 0 for none, 1 when the worst was a warning, 2
// for an error or a mission that cannot be read.
// With briefing "none" the briefings are not checked.
int checkmissions(const std::vector<std::string>& names, const std::string& briefing,
                  std::FILE* out);

}  // namespace zandrel
