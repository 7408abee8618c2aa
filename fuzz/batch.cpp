// Fuzz target: the input as a mission file and its briefing file (see
// splitinput), held in memory, run through the modes without a terminal:
// --dump as text and as JSON, and --check, on the mission with its briefing
// (or with it left out), by its name and by its path, on the same mission
// file without a briefing beside it, and on both at once. It checks:
//  - the listing is given (status 0) exactly when the load rule says the
//    mission loads; otherwise status 2, nothing on the output and the
//    reason on the error output;
//  - the text listing and the error output hold only printable ASCII and
//    line ends (the JSON no control byte either), and the listing says
//    what became of the briefing; a mission named
//    by its path is listed as by its name;
//  - the JSON parses back, with the file's ship and object groups and a
//    briefing exactly when one was read;
//  - --check's status is its worst finding's, each line names the mission,
//    and two missions checked at once give both outputs and the worse status;
//  - no file changes and none is made.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/batch.h"
#include "memfiles.h"
#include "missions.h"
#include "scratch.h"

using namespace zandrel;
using fixture::bytes;

namespace {

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "fuzzbatch: %s\n", what.c_str());
  std::abort();
}

struct output {
  int status = 0;
  std::string out, err;
};

// Runs a mode with its output and error output caught in memory.
template <typename mode>
output run(mode m) {
  char *o = nullptr, *e = nullptr;
  size_t on = 0, en = 0;
  std::FILE* out = open_memstream(&o, &on);
  std::FILE* err = open_memstream(&e, &en);
  if (!out || !err) fail("no memory stream");
  output r;
  r.status = m(out, err);
  std::fclose(out);
  std::fclose(err);
  r.out.assign(o, on);
  r.err.assign(e, en);
  std::free(o);
  std::free(e);
  return r;
}

output dump(const char* name, const char* briefing, bool json) {
  return run(
      [&](std::FILE* out, std::FILE* err) { return dumpmission(name, briefing, json, out, err); });
}

output check(const std::vector<std::string>& names, const char* briefing) {
  return run([&](std::FILE* out, std::FILE*) { return checkmissions(names, briefing, out); });
}

// Printable ASCII and line ends only; with glyphs, UTF-8 beyond ASCII too
// (the JSON gives texts as their glyphs), but never a control byte.
void plain(const std::string& text, const char* what, bool glyphs = false) {
  for (unsigned char c : text)
    if (c != '\n' && (c < 0x20 || c == 0x7F || (c > 0x7F && !glyphs)))
      fail(std::string(what) + " holds the byte " + std::to_string(c));
}

void listed(const output& r, const fuzz::expectation& e, const char* name, const char* tail,
            bool json = false) {
  std::string file = std::string(name) + ".xwi";
  if (!e.loads) {
    if (r.status != 2 || !r.out.empty()) fail(file + ": a mission that does not load was listed");
    if (r.err.compare(0, 9 + file.size(), "zandrel: " + file) != 0)
      fail(file + ": the error output does not name the file: " + r.err);
    plain(r.err, "the error output");
    return;
  }
  if (r.status != 0 || !r.err.empty()) fail(file + ": a mission that loads was not listed");
  plain(r.out, "the listing", json);
  if (tail && r.out.find(std::string("\n") + tail) == std::string::npos)
    fail(file + ": the listing has no line " + tail);
}

// The status --check must give for its lines, each of which names the file.
int worst(const output& r, const std::vector<std::string>& files) {
  int status = 0;
  size_t from = 0;
  while (from < r.out.size()) {
    size_t end = r.out.find('\n', from);
    if (end == std::string::npos) fail("--check ended without a line end");
    std::string line = r.out.substr(from, end - from);
    bool named = false;
    for (const auto& f : files) named = named || line.compare(0, f.size() + 2, f + ": ") == 0;
    if (!named) fail("--check gave a line that names no mission: " + line);
    if (line.find(": error: ") != std::string::npos)
      status = 2;
    else if (line.find(": warning: ") != std::string::npos)
      status = std::max(status, 1);
    else
      fail("--check gave a line that is neither an error nor a warning: " + line);
    from = end + 1;
  }
  return status;
}

fuzz::memfile *mission, *briefing, *lone;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::absolutepaths(argc, argv);
  fuzz::enterscratch("batch");
  // "m" has its briefing beside it, "n" the same mission file without one.
  mission = new fuzz::memfile("m.xwi");
  briefing = new fuzz::memfile("m.brf");
  lone = new fuzz::memfile("n.xwi");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::missionfiles in = fuzz::splitinput(data, size);
  mission->fill(in.mission);
  briefing->fill(in.briefing);
  lone->fill(in.mission);
  std::vector<std::string> names = fixture::dirnames(".");
  fuzz::expectation e = fuzz::expect(in.mission);
  // Without a briefing file in the input, "m" is listed with it left out.
  const char* with = in.hasbriefing ? "" : "none";

  output text = dump("m", with, false);
  listed(text, e, "m", in.hasbriefing ? nullptr : "briefing file: left out\n");
  // By path, as a version control tool names it, the same listing.
  output bypath = dump("./m.xwi", in.hasbriefing ? "./m.brf" : "none", false);
  if (bypath.status != text.status || bypath.out != text.out)
    fail("the mission named by its path is listed otherwise than by its name");
  listed(dump("n", "", false), e, "n", "briefing file: not found\n");
  output j = dump("m", with, true);
  listed(j, e, "m", nullptr, true);
  if (e.loads) {
    nlohmann::json doc;
    try {
      doc = nlohmann::json::parse(j.out);
    } catch (const std::exception& x) {
      fail(std::string("the JSON listing does not parse: ") + x.what());
    }
    if (!doc["ships"].is_array() || doc["ships"].size() != static_cast<size_t>(e.s) ||
        !doc["objects"].is_array() || doc["objects"].size() != static_cast<size_t>(e.o))
      fail("the JSON listing does not hold the file's groups");
    if (doc["briefing"].is_null() == in.hasbriefing)
      fail(std::string("the JSON listing ") + (in.hasbriefing ? "lacks" : "has") + " a briefing");
  }

  output m = check({"m"}, with), n = check({"n"}, with), both = check({"m", "n"}, with);
  for (const auto* c : {&m, &n, &both}) plain(c->out, "--check");
  if (m.status != worst(m, {"m.xwi"}) || n.status != worst(n, {"n.xwi"}))
    fail("--check's status is not that of its worst finding");
  if (!e.loads && (m.status != 2 || n.status != 2))
    fail("--check took a mission that does not load");
  if (both.out != m.out + n.out || both.status != std::max(m.status, n.status))
    fail("two missions checked at once are not each checked alone");

  if (mission->content() != in.mission || lone->content() != in.mission ||
      briefing->content() != in.briefing)
    fail("a mode without a terminal changed a file");
  if (fixture::dirnames(".") != names) fail("a mode without a terminal made or removed a file");
  return 0;
}
