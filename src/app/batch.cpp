#include "app/batch.h"

#include <algorithm>
#include <memory>

#include "app/jsonlisting.h"
#include "files/readpath.h"
#include "model/checks.h"
#include "model/escape.h"
#include "model/listing.h"

namespace zandrel {

int dumpmission(const std::string& name, const std::string& briefing, bool json, std::FILE* out,
                std::FILE* err) {
  // A mission is too large for the stack of every caller.
  auto m = std::make_unique<missiondata>();
  pathread r = readbypath(name, *m, briefing);
  if (r.how != pathread::ok) {
    std::fprintf(err, "zandrel: %s: %s\n", escapedname(r.mission).c_str(), r.failure.c_str());
    return 2;
  }
  std::string text =
      json ? jsonlisting(*m, r.briefing) : listing(*m, r.briefing, r.nobriefing.c_str());
  std::fputs(text.c_str(), out);
  return 0;
}

int checkmissions(const std::vector<std::string>& names, const std::string& briefing,
                  std::FILE* out) {
  auto m = std::make_unique<missiondata>();
  int status = 0;
  for (const auto& name : names) {
    pathread r = readbypath(name, *m, briefing);
    std::string file = escapedname(r.mission);
    if (r.how != pathread::ok) {
      std::fprintf(out, "%s\n", findingline(file, {finding::error, "file", r.failure}).c_str());
      status = 2;
      continue;
    }
    for (auto f : checkmission(*m, r.briefing, r.trailing)) {
      if (r.leftout && f.where == "briefing") continue;
      // A briefing that is there but was refused is told why.
      if (f.where == "briefing" && !r.briefing && r.nobriefing != "not found")
        f.what = r.nobriefing;
      std::fprintf(out, "%s\n", findingline(file, f).c_str());
      status = std::max(status, f.severity == finding::error ? 2 : 1);
    }
  }
  return status;
}

}  // namespace zandrel
