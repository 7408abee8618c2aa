#include "app/batch.h"

#include <algorithm>
#include <memory>

#include "app/jsonlisting.h"
#include "files/readpath.h"
#include "model/checks.h"
#include "model/listing.h"

namespace zandrel {

int dumpmission(const std::string& name, bool json, std::FILE* out, std::FILE* err) {
  // A mission is too large for the stack of every caller.
  auto m = std::make_unique<missiondata>();
  pathread r = readbypath(name, *m);
  if (r.how != pathread::ok) {
    std::fprintf(err, "zandrel: %s: %s\n", r.mission.c_str(), r.failure.c_str());
    return 2;
  }
  std::string text = json ? jsonlisting(*m, r.briefing) : listing(*m, r.briefing);
  std::fputs(text.c_str(), out);
  return 0;
}

int checkmissions(const std::vector<std::string>& names, std::FILE* out) {
  auto m = std::make_unique<missiondata>();
  int status = 0;
  for (const auto& name : names) {
    pathread r = readbypath(name, *m);
    if (r.how != pathread::ok) {
      std::fprintf(out, "%s\n",
                   findingline(r.mission, {finding::error, "file", r.failure}).c_str());
      status = 2;
      continue;
    }
    for (const auto& f : checkmission(*m, r.briefing)) {
      std::fprintf(out, "%s\n", findingline(r.mission, f).c_str());
      status = std::max(status, f.severity == finding::error ? 2 : 1);
    }
  }
  return status;
}

}  // namespace zandrel
