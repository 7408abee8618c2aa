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

// --apply and --set: the lines of the listing file listingname ("-" for in,
// empty for none) and then each of sets as a line of its own, applied to the
// mission name and saved through the editor's save path (its briefing beside
// it, as --dump finds it). All or nothing: 0 when written; 2 with every
// wrong line told on err as "LISTING:17: ..." (the sets as "--set:2: ...")
// and nothing written, or when a file cannot be read or written.
int applymission(const std::string& listingname, const std::vector<std::string>& sets,
                 const std::string& name, std::FILE* in, std::FILE* err);

// --merge BASE OURS THEIRS (git's %O %A %B): the mission files merged field
// by field into OURS, 0; with conflicts, each told on out with its three
// values, OURS untouched, 1; 2 when a file cannot be read or written.
int mergemissions(const std::string& base, const std::string& ours, const std::string& theirs,
                  std::FILE* out, std::FILE* err);

}  // namespace zandrel
