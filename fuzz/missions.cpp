/*
 * Packs a mission and its briefing into one fuzz input and takes such an input apart again, the
 * mission's length in two leading bytes, low byte first. It also builds a mission and a briefing
 * with every ship slot in use, and works out from a mission's bytes alone whether it must load and
 * what a save must then write.
 */
#include "missions.h"

#include <algorithm>
#include <string>

#include "model/mission.h"

namespace zandrel::fuzz {

namespace {

// 0xFFFF has the linked bit set too, so splitinput must test for it before it looks at that bit.
constexpr unsigned nobriefing = 0xFFFF, linkedbit = 0x8000;

void word(unsigned char* r, int at, int value) {
  r[at] = value & 0xFF;
  r[at + 1] = (value >> 8) & 0xFF;
}

// Texts without '>', so that no title marker turns up inside the block.
std::string sentence(int k, size_t length) {
  std::string text = "Flight " + std::to_string(k) + ": hold the line, guard the freighters.";
  while (text.size() < length) text += " Keep formation and watch the mines.";
  text.resize(length);
  return text;
}

}  // namespace

bytes fullmission() {
  bytes m = fixture::missionbytes(shipslots, objectslots, 2);
  for (int i = 0; i < shipslots; ++i) {
    unsigned char* g = m.data() + fixture::shipat(i);
    std::string name = "Group " + std::to_string(i + 1);
    for (int k = 0; k < shipfield::textsize; ++k)
      g[shipfield::designation + k] = k < static_cast<int>(name.size()) ? name[k] : 0;
    word(g, shipfield::crafttype, 1 + i % 18);
    word(g, shipfield::side, i % 4);
    word(g, shipfield::shipcount, 1 + i % 6);
    word(g, shipfield::playership, i == 0 ? 1 : 0);
    word(g, shipfield::mothership, shipfield::noref);
    // Each group targets the one before it; the first has none to name.
    word(g, shipfield::target1, i > 0 ? i - 1 : shipfield::noref);
    word(g, shipfield::target2, shipfield::noref);
  }
  for (int j = 0; j < objectslots; ++j) {
    unsigned char* o = m.data() + fixture::objat(shipslots, j);
    o[objfield::objtype] = static_cast<unsigned char>(18 + j % 14);
    o[objfield::owner] = static_cast<unsigned char>(j % 4);
    o[objfield::layout] = static_cast<unsigned char>(j % 4);
    o[objfield::quantity] = static_cast<unsigned char>(1 + j % 10);
  }
  return m;
}

bytes fullbriefing() {
  const long n = shipslots, t = 2000, blocklength = 5000;
  bytes block = fixture::titlerecord("Hold the Line at Full Strength Against All Comers");
  for (int k = 0; k < 10; ++k) fixture::append(block, fixture::textstring(sentence(k, 60 + 5 * k)));
  for (int k = 0; k < 10; ++k)
    fixture::append(block, fixture::textstring(sentence(k, k % 2 ? 300 : 180)));
  // Zeros fill what the texts leave of the 5000 bytes.
  block.resize(blocklength, 0);
  bytes b = fixture::briefingbytes(static_cast<unsigned char>(n), t, block, blocklength);
  // A window with a chained text, blanked by every load.
  const bytes chain = {0x20, 0, 5, 0, 'c', 'h', 'a', 'i', 'n', 0};
  // Ten bytes into the window, which starts 205 bytes before the text block: 2000 - 205 + 10 =
  // 1805.
  std::copy(chain.begin(), chain.end(), b.begin() + (t - 205 + 10));
  return b;
}

missionfiles splitinput(const uint8_t* data, size_t size) {
  missionfiles f;
  if (size < 2) {
    f.briefing.assign(data, data + size);
    return f;
  }
  unsigned length = data[0] | data[1] << 8;
  const uint8_t* rest = data + 2;
  size_t left = size - 2;
  if (length == nobriefing) {
    f.mission.assign(rest, rest + left);
    f.hasbriefing = false;
    return f;
  }
  f.linked = length & linkedbit;
  // A length beyond the input takes all that is left, and the briefing is empty. The bytes 03 80
  // give 0x8003: linked, three bytes of mission, the rest briefing.
  size_t m = std::min<size_t>(length & ~linkedbit, left);
  f.mission.assign(rest, rest + m);
  f.briefing.assign(rest + m, rest + left);
  return f;
}

bytes joininput(const bytes& mission, const bytes& briefing) {
  // A mission is cut at 32767 bytes, which keeps its length clear of the linked bit.
  size_t m = std::min<size_t>(mission.size(), linkedbit - 1);
  bytes in;
  in.reserve(2 + m + briefing.size());
  in.push_back(static_cast<unsigned char>(m & 0xFF));
  in.push_back(static_cast<unsigned char>(m >> 8));
  in.insert(in.end(), mission.begin(), mission.begin() + static_cast<long>(m));
  fixture::append(in, briefing);
  return in;
}

bytes joinlinked(const bytes& mission, const bytes& briefing) {
  bytes in = joininput(mission, briefing);
  in[1] |= linkedbit >> 8;
  return in;
}

bytes joininput(const bytes& mission) {
  bytes in{0xFF, 0xFF};
  fixture::append(in, mission);
  return in;
}

expectation expect(const bytes& m) {
  expectation e;
  long length = static_cast<long>(m.size());
  // A file too short to hold a count byte counts as having none of those groups.
  e.s = length > missionfile::shipcountat ? m[missionfile::shipcountat] : 0;
  e.o = length > missionfile::objcountat ? m[missionfile::objcountat] : 0;
  // The header, the three message lines, every record the counts ask for.
  long last = 138;  // the start of the last read
  if (e.o > 0)
    last = fixture::objat(e.s, e.o - 1);
  else if (e.s > 0)
    last = fixture::shipat(e.s - 1);
  // One byte of the last record is enough. With two ship groups and one object group that record
  // starts at 206 + 2 x 148 = 502, so 503 bytes load and 502 do not.
  e.loads = e.s <= shipslots && e.o <= objectslots && length > last;
  if (!e.loads) return e;
  e.saved = m;
  // The index one past the last object group is the file's full length, 572 in that case; bytes
  // beyond it are dropped.
  e.saved.resize(fixture::objat(e.s, e.o),
                 0);  // parts not in the file stay as the images held them
  if (e.saved[0] == 0) e.saved[0] = 2;
  return e;
}

}  // namespace zandrel::fuzz
