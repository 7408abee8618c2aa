#include "regions.h"

#include <algorithm>

#include "model/mission.h"

namespace zandrel::fuzz {

namespace {

constexpr int slots = 20;  // ship group records there are to build from

}  // namespace

briefshape shapeof(const bytes& b) {
  briefshape s;
  s.length = static_cast<long>(b.size());
  s.n = s.length > 2 ? b[2] : 0;
  // The title record's marker, '>' and a byte above 2, looked for at even
  // distances from 1000 bytes before the end, back to 100 bytes from the
  // start; T lies 2 bytes before the last pair looked at.
  long end = s.length;  // the position after the last read
  bool marker = false;
  for (long count = 1000; !marker && s.length - 100 > count; count += 2) {
    long at = s.length - count;
    marker = b[at] == 0x3E && b[at + 1] > 2;
    end = at + 2;
  }
  s.t = std::max(0L, end - 4);
  s.marker = marker;
  return s;
}

std::vector<cell> saveregions(const bytes& brief, const unsigned char (*records)[shipfield::size],
                              int count) {
  briefshape s = shapeof(brief);
  std::vector<cell> cells(brief.size());
  auto mark = [&](long at, kind k, int value = -1) {
    if (at < 0 || at >= s.length) return;
    cell& c = cells[at];
    if (c.k == kind::untouched) {
      c.k = k;
      c.value = value;
    } else {
      c.k = kind::several;
      c.value = -1;
    }
  };

  // The text block, all but the file's last byte.
  for (long at = s.t; at < s.length - 1; ++at) mark(at, kind::text);
  // The window: 200 bytes, 205 before the text block.
  for (long at = s.t - 205; at < s.t - 5; ++at) mark(at, kind::window);

  long n = s.n;
  for (long i = 0; i < n; ++i) {
    const unsigned char* g = records && i < slots ? records[i] : nullptr;
    auto from = [&](int field) { return g ? g[field] : -1; };
    const int record[6] = {from(shipfield::xpos), from(shipfield::xpos + 1),
                           from(shipfield::ypos), g ? (256 - g[shipfield::ypos + 1]) % 256 : -1,
                           from(shipfield::zpos), from(shipfield::zpos + 1)};
    for (int k = 0; k < 6; ++k) {
      mark(6 + 6 * i + k, kind::record, record[k]);
      mark(6 + 6 * n + 6 * i + k, kind::record, record[k]);
    }
    long e = 6 + 12 * n + 64 * i;
    mark(e, kind::record, g && i >= count ? 0 : from(shipfield::crafttype));
    mark(e + 2, kind::record, from(shipfield::side));
    for (int k = 0; k < shipfield::textsize; ++k)
      mark(e + 8 + k, kind::record, from(shipfield::designation + k));
  }
  return cells;
}

std::string checksave(const bytes& before, const bytes& after, const std::vector<cell>& regions) {
  if (after.size() != before.size())
    return "briefing length " + std::to_string(before.size()) + " became " +
           std::to_string(after.size());
  for (size_t at = 0; at < before.size(); ++at) {
    unsigned char was = before[at], now = after[at];
    const cell& c = regions[at];
    bool ok = true;
    const char* what = "";
    switch (c.k) {
      case kind::untouched: ok = now == was, what = "a byte no save writes"; break;
      case kind::text: ok = now == was || (was == 1 && now == 0), what = "a text block byte"; break;
      case kind::window: ok = now == was || now == 0x20, what = "a window byte"; break;
      case kind::record: ok = c.value < 0 || now == c.value, what = "a craft byte"; break;
      case kind::several: break;
    }
    if (!ok)
      return std::string(what) + " at " + std::to_string(at) + " went from " + std::to_string(was) +
             " to " + std::to_string(now) +
             (c.value >= 0 ? " (expected " + std::to_string(c.value) + ")" : "");
  }
  return "";
}

}  // namespace zandrel::fuzz
