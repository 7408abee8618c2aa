/*
 * Runs the terminal-free modes, each reading its missions through readbypath into heap-held
 * missiondata and turning the outcome into an exit status. Listing and checking only print what
 * was read. Applying and merging change a mission in memory first and reach savetofiles only when
 * no fault or conflict was found, so a refused edit leaves the files alone. That save relies on
 * the file identities readbypath returned, which pass through the state shared by thefiles() to
 * the save functions.
 */
#include "app/batch.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "app/jsonlisting.h"
#include "files/filesstate.h"
#include "files/readpath.h"
#include "files/save.h"
#include "model/applylisting.h"
#include "model/bytelisting.h"
#include "model/checks.h"
#include "model/escape.h"
#include "model/listing.h"
#include "model/merge.h"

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
  // Only the plain listing takes the reason a briefing is absent and the byte listing after it;
  // the JSON form gets just the flag.
  std::string text = json ? jsonlisting(*m, r.briefing)
                          : listing(*m, r.briefing, r.nobriefing.c_str()) + bytelisting(*m);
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
    // An unreadable mission becomes a finding on out like the others, and the loop goes on, so one
    // bad name does not hide the results of the rest.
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
      // The status only rises: a warning after an error leaves 2, and a warning after a clean
      // mission turns 0 into 1.
      status = std::max(status, f.severity == finding::error ? 2 : 1);
    }
  }
  return status;
}

namespace {

bool readall(std::FILE* f, std::string& text) {
  char block[1 << 16];
  size_t n;
  while ((n = std::fread(block, 1, sizeof block, f)) > 0) text.append(block, n);
  // A zero count from fread means either end of file or an error, and only ferror tells them
  // apart.
  return !std::ferror(f);
}

// The mission as read, written back through the save path: the files it was
// read from, unless another program changed them since.
int savetofiles(missiondata& m, const pathread& r, bool briefing, std::FILE* err) {
  // Must be set before the saves, which compare against these identities to notice a file another
  // program changed after the read.
  thefiles().missionseen = r.missionid;
  thefiles().briefingseen = r.briefingid;
  missionsaved ms = savemissionto(m, r.mission.c_str());
  if (ms.changed) {
    std::fprintf(err, "zandrel: %s: changed since it was read: not written\n",
                 escapedname(r.mission).c_str());
    return 2;
  }
  if (ms.failure) {
    std::fprintf(err, "zandrel: %s: %s: %s\n", escapedname(r.mission).c_str(), ms.failure,
                 std::strerror(errno));
    return 2;
  }
  // The mission is on disk by now; without a briefing to write, that is already full success.
  if (!briefing) return 0;
  m.briefloaded = true;
  switch (savebriefingto(m, r.briefingpath.c_str())) {
    case briefingsaved::written: return 0;
    case briefingsaved::failed:
      std::fprintf(err, "zandrel: %s: Unable to write mission briefing: %s\n",
                   escapedname(r.briefingpath).c_str(), std::strerror(errno));
      break;
    case briefingsaved::notfound:
      std::fprintf(err, "zandrel: %s: Unable to locate mission briefing\n",
                   escapedname(r.briefingpath).c_str());
      break;
    case briefingsaved::touched:
    case briefingsaved::replaced:
      std::fprintf(err, "zandrel: %s: changed since it was read: not written\n",
                   escapedname(r.briefingpath).c_str());
      break;
  }
  // Reached by every briefing outcome except written. The mission file is not rolled back, so the
  // message says which half was saved.
  std::fprintf(err, "zandrel: %s was written, its briefing not\n", escapedname(r.mission).c_str());
  return 2;
}

}  // namespace

int applymission(const std::string& listingname, const std::vector<std::string>& sets,
                 const std::string& name, std::FILE* in, std::FILE* err) {
  std::vector<listingline> lines;
  if (!listingname.empty()) {
    std::string text;
    std::FILE* f = listingname == "-" ? in : std::fopen(listingname.c_str(), "rb");
    bool ok = f && readall(f, text);
    // Taken before fclose, which may overwrite errno. The stream passed as in belongs to the
    // caller and stays open.
    int e = errno;
    if (f && f != in) std::fclose(f);
    if (!ok) {
      std::fprintf(err, "zandrel: %s: %s\n", escapedname(listingname).c_str(), std::strerror(e));
      return 2;
    }
    lines = listinglines(text);
  }
  // Each --set is a line of its own, numbered after the listing's.
  size_t fromset = lines.size();
  // Numbers continue past the listing so that a fault can be traced to its source: with ten
  // listing entries the second set gets 12, and is told below as 12 - 10, --set:2.
  for (size_t k = 0; k < sets.size(); ++k)
    lines.push_back({static_cast<int>(fromset + k + 1), sets[k]});

  auto m = std::make_unique<missiondata>();
  pathread r = readbypath(name, *m);
  if (r.how != pathread::ok) {
    std::fprintf(err, "zandrel: %s: %s\n", escapedname(r.mission).c_str(), r.failure.c_str());
    return 2;
  }
  // Changes only the copy in memory; any fault returns before the save.
  std::vector<listingfault> faults = applylisting(*m, lines, r.briefing);
  for (const listingfault& f : faults) {
    if (static_cast<size_t>(f.line) > fromset)
      std::fprintf(err, "--set:%zu: %s\n", f.line - fromset, f.text.c_str());
    else
      std::fprintf(err, "%s:%d: %s\n", escapedname(listingname).c_str(), f.line, f.text.c_str());
  }
  if (!faults.empty()) return 2;
  return savetofiles(*m, r, r.briefing, err);
}

int mergemissions(const std::string& base, const std::string& ours, const std::string& theirs,
                  std::FILE* out, std::FILE* err) {
  auto b = std::make_unique<missiondata>(), o = std::make_unique<missiondata>(),
       t = std::make_unique<missiondata>(), merged = std::make_unique<missiondata>();
  pathread ro;
  for (auto [name, m] : {std::pair{&base, b.get()}, {&ours, o.get()}, {&theirs, t.get()}}) {
    pathread r = readbypath(*name, *m, "none", true);
    if (r.how != pathread::ok) {
      std::fprintf(err, "zandrel: %s: %s\n", escapedname(r.mission).c_str(), r.failure.c_str());
      return 2;
    }
    // The result goes into the file of ours, so its path and identity are kept for the save; the
    // other two reads serve only as input.
    if (m == o.get()) ro = r;
  }
  std::vector<mergeconflict> conflicts = mergemission(*b, *o, *t, *merged);
  for (const mergeconflict& c : conflicts)
    std::fprintf(out, "conflict: %s: base %s, ours %s, theirs %s\n", c.field.c_str(),
                 c.base.c_str(), c.ours.c_str(), c.theirs.c_str());
  if (!conflicts.empty()) return 1;
  // The briefings were not read here, hence false: only the mission file is written.
  return savetofiles(*merged, ro, false, err);
}

}  // namespace zandrel
