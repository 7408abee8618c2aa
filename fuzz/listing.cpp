// Fuzz target: the input as a listing, applied to the demo mission, alone or
// after the demo's whole listing (by its first byte), so that lines meet the
// fields they name in a mission that has them. It aborts when:
//  - a listing with a wrong line changed the mission at all;
//  - an accepted one wrote past a field: the briefing model changed outside
//    the title, the flight instructions and the background pages, or
//    anything beside the mission file's images and those texts changed;
//  - the listing of what an accepted one made does not re-dump to itself:
//    applied to the demo it must be accepted, make the same mission file
//    and list the same again;
//  - one without bytes lines put into a coded or counted field a value the
//    field table says the prompts do not store.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "demomission.h"
#include "files/readpath.h"
#include "missionfixtures.h"
#include "model/applylisting.h"
#include "model/briefing.h"
#include "model/bytelisting.h"
#include "model/fieldrules.h"
#include "model/fieldtable.h"
#include "model/listing.h"
#include "model/objectkinds.h"
#include "model/saveimage.h"
#include "scratch.h"

using namespace zandrel;

namespace {

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "fuzzlisting: %s\n", what.c_str());
  std::abort();
}

const missiondata* demo = nullptr;
std::string demodump;

std::string dump(const missiondata& m) { return listing(m, true) + bytelisting(m); }

// Which bytes of the text block are a text's own (the title, the flight
// instructions, the background pages): only those may change.
std::vector<bool> textbytes(const missiondata& m) {
  std::vector<bool> own(briefsize, false);
  auto mark = [&](int at, int n) {
    for (int i = 0; i < n; ++i) own[static_cast<size_t>(at + i)] = true;
  };
  mark(3, titlelength(m));
  for (int k = 0; k < m.inst; ++k) mark(m.flight[k], flightlength(m, k));
  for (int k = 0; k < m.page; ++k) mark(m.story[k], storylength(m, k));
  return own;
}

void samebeside(const missiondata& a, const missiondata& b) {
  const size_t from = offsetof(missiondata, rawfile);
  if (std::memcmp(reinterpret_cast<const char*>(&a) + from,
                  reinterpret_cast<const char*>(&b) + from, offsetof(missiondata, brief) - from))
    fail("the names or the briefing's places changed");
  if (std::memcmp(a.spaceout, b.spaceout, sizeof a.spaceout) || a.inst != b.inst ||
      a.page != b.page || std::memcmp(a.flight, b.flight, sizeof a.flight) ||
      std::memcmp(a.story, b.story, sizeof a.story) || a.briefloaded != b.briefloaded ||
      a.briefcut != b.briefcut)
    fail("the briefing model changed beside its texts");
  std::vector<bool> own = textbytes(b);
  for (size_t i = 0; i < sizeof a.brief; ++i)
    if (!own[i] && a.brief[i] != b.brief[i])
      fail("byte " + std::to_string(i) + " of the text block changed outside the texts");
}

// The fields of fixed bounds an accepted listing changed hold what the
// prompts store: a listing sets no value the editor could not.
void storable(const missiondata& m) {
  namespace ft = fieldtable;
  static constexpr const fielddef* ship[] = {
      &ft::crafttype, &ft::side,  &ft::handicap, &ft::craft, &ft::waves,
      &ft::formation, &ft::level, &ft::command,  &ft::color, &ft::goal};
  static constexpr const fielddef* object[] = {&ft::objecttype, &ft::owner, &ft::layout};
  auto check = [](const unsigned char* now, const unsigned char* was, const fielddef& f,
                  const std::string& where) {
    if (now[f.at] != was[f.at] && !f.takes(now[f.at]))
      fail(where + f.name + " set to " + std::to_string(now[f.at]) +
           ", which the prompts do not store");
  };
  check(m.header, demo->header, ft::length, "mission ");
  for (int i = 0; i < m.ships[0] && i < shipslots; ++i)
    for (const fielddef* f : ship) check(m.buf[i], demo->buf[i], *f, sectionname(section::ship, i));
  for (int j = 0; j < m.objects[0] && j < objectslots; ++j) {
    std::string where = sectionname(section::object, j);
    for (const fielddef* f : object) check(m.obj[j], demo->obj[j], *f, where);
    check(m.obj[j], demo->obj[j], ismine(m.obj[j][objfield::objtype]) ? ft::mines : ft::quantity,
          where);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::absolutepaths(argc, argv);
  fuzz::enterscratch("listing");
  fixture::writefile("demo.xwi", fixture::demomission());
  fixture::writefile("demo.brf", fixture::demobriefing());
  auto* m = new missiondata;
  if (readbypath("demo", *m).how != pathread::ok || !m->briefloaded) fail("no demo mission");
  demo = m;
  demodump = dump(*m);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1) text = demodump + text;
  auto m = std::make_unique<missiondata>(*demo);
  std::vector<listingfault> faults = applylisting(*m, listinglines(text), true);
  if (!faults.empty()) {
    if (std::memcmp(m.get(), demo, sizeof *m))
      fail("a listing with a wrong line changed the mission");
    for (const auto& f : faults)
      for (unsigned char c : f.text)
        if (c < 0x20 || c >= 0x7F) fail("a message holds a byte that is not printable");
    return 0;
  }
  samebeside(*m, *demo);
  if (text.find("bytes ") == std::string::npos) storable(*m);
  std::string listed = dump(*m);
  auto again = std::make_unique<missiondata>(*demo);
  faults = applylisting(*again, listinglines(listed), true);
  if (!faults.empty())
    fail("the listing of an accepted one is refused: line " + std::to_string(faults[0].line) +
         ": " + faults[0].text);
  if (missionbytes(*again) != missionbytes(*m)) fail("the listing made another mission file");
  if (dump(*again) != listed) fail("the listing does not re-dump to itself");
  return 0;
}
