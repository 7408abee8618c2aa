#include "screens/savefile.h"

#include <cstdio>
#include <vector>

#include "console/console.h"
#include "files/emergency.h"
#include "files/files.h"
#include "model/briefing.h"
#include "model/mission.h"

namespace zandrel {

namespace {

const char* const nobriefing = "\n   Unable to locate mission briefing.";

bool put(std::FILE* f, const unsigned char* bytes, size_t size, const char* failure) {
  if (std::fwrite(bytes, size, 1, f) != 0) return true;
  errreport(failure);
  return false;
}

// The mission file, written whole from the images.
bool savemission() {
  rewrite out;
  if (!beginrewrite(out, currentfile, true)) {
    errreport("Unable to open file");
    return false;
  }
  if (header[0] == 0) header[0] = 2;
  std::vector<unsigned char> m = missionfile();
  const unsigned char* at = m.data();
  auto next = [&](size_t size, const char* failure) {
    bool ok = put(out.f, at, size, failure);
    at += size;
    return ok;
  };
  bool ok = next(sizeof header, "Unable to write");
  for (int k = 0; ok && k < 3; ++k) ok = next(64, "Unable to write to file");
  ok = ok && next(sizeof ships, "Unable to write");
  ok = ok && next(sizeof objects, "Unable to write");
  for (int i = 0; ok && i < ships[0] && i < shipslots; ++i)
    ok = next(shipfield::size, "Unable to write to file");
  for (int j = 0; ok && j < objects[0] && j < objectslots; ++j)
    ok = next(objfield::size, "Unable to write to file");
  if (!ok) {
    droprewrite(out);
    return false;
  }
  // A buffered write can fail only here (a full disk): then nothing was written.
  if (!endrewrite(out)) {
    errreport("Unable to write to file");
    return false;
  }
  notemission();
  return true;
}

}  // namespace

std::vector<unsigned char> missionfile() {
  int s = ships[0] < shipslots ? ships[0] : shipslots;
  int o = objects[0] < objectslots ? objects[0] : objectslots;
  std::vector<unsigned char> m;
  m.reserve(206 + shipfield::size * s + objfield::size * o);
  auto add = [&](const unsigned char* bytes, size_t size) {
    m.insert(m.end(), bytes, bytes + size);
  };
  add(header, sizeof header);
  if (m[0] == 0) m[0] = 2;
  for (const auto& line : textfinish) add(line, sizeof line);
  add(ships, sizeof ships);
  add(objects, sizeof objects);
  for (int i = 0; i < s; ++i) add(buf[i], shipfield::size);
  for (int j = 0; j < o; ++j) add(obj[j], objfield::size);
  return m;
}

// Nothing lands outside the file, so its length stays.
void patchbriefing(std::vector<unsigned char>& b) {
  long length = static_cast<long>(b.size());
  auto set = [&](long at, unsigned char v) {
    if (at >= 0 && at < length) b[at] = v;
  };

  // The text block up to, not including, its last byte, which belongs to the
  // file's end; a block held only in part goes back as far as it was read.
  long text = briefcut ? blen : blen - 1;
  for (long i = 0; i < text; ++i) set(bstart + i, brief[i]);
  if (binfo >= windowback)
    for (int i = 0; i < windowsize; ++i) set(binfo - windowback + i, spaceout[i]);

  // Craft slot i follows ship group i + 1; slots beyond the ship group
  // records have no group to follow and stay as they are.
  long n = bships[0];
  int slots = n < shipslots ? static_cast<int>(n) : shipslots;
  for (long set0 : {6L, 6 + 6 * n}) {
    for (int i = 0; i < slots; ++i) {
      const unsigned char* g = buf[i];
      long at = set0 + 6L * i;
      set(at, g[shipfield::xpos]);
      set(at + 1, g[shipfield::xpos + 1]);
      set(at + 2, g[shipfield::ypos]);
      set(at + 3,
          static_cast<unsigned char>(256 - g[shipfield::ypos + 1]));  // Y points the other way
      set(at + 4, g[shipfield::zpos]);
      set(at + 5, g[shipfield::zpos + 1]);
    }
  }
  for (int i = 0; i < slots; ++i) {
    const unsigned char* g = buf[i];
    long e = 6 + 12 * n + 64L * i;
    set(e, i < ships[0] ? g[shipfield::crafttype] : 0);
    set(e + 2, g[shipfield::side]);
    for (int k = 0; k < shipfield::textsize; ++k) set(e + 8 + k, g[shipfield::designation + k]);
  }
}

namespace {

// The briefing file, patched as a copy that takes the old file's place.
void savebriefing() {
  std::vector<unsigned char> bytes;
  rewrite out;
  if (!briefloaded || !readwhole(brieffile, bytes) || !beginrewrite(out, brieffile, false)) {
    outwrite(nobriefing);
    return;
  }
  patchbriefing(bytes);
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), out.f) == bytes.size();
  if (!ok) droprewrite(out);
  if (!ok || !endrewrite(out)) {
    outwrite("\n");
    errreport("   Unable to write mission briefing");
    return;
  }
  notebriefing(bytes);
}

}  // namespace

void savefile(int p) {
  moveto(1, 24);
  cleareol();
  int prompt = 'y';
  if (p == 1) {
    outwrite("\n  Save changes? ");
    do {
      prompt = readkey();
    } while (prompt != 'y' && prompt != 'n');
  }
  if (prompt == 'n') return;
  if (!savemission()) return;
  outwrite("          File written.");
  savebriefing();
}

}  // namespace zandrel
