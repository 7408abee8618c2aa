#include "model/saveimage.h"

namespace zandrel {

std::vector<unsigned char> missionbytes(const missiondata& m) {
  int s = m.ships[0] < shipslots ? m.ships[0] : shipslots;
  int o = m.objects[0] < objectslots ? m.objects[0] : objectslots;
  std::vector<unsigned char> out;
  out.reserve(missionfile::filesize(s, o));
  auto add = [&](const unsigned char* bytes, size_t size) {
    out.insert(out.end(), bytes, bytes + size);
  };
  add(m.header, sizeof m.header);
  if (out[0] == 0) out[0] = missionfile::defaultfirst;
  for (const auto& line : m.textfinish) add(line, sizeof line);
  add(m.ships, sizeof m.ships);
  add(m.objects, sizeof m.objects);
  for (int i = 0; i < s; ++i) add(m.buf[i], shipfield::size);
  for (int j = 0; j < o; ++j) add(m.obj[j], objfield::size);
  return out;
}

std::vector<patchbyte> briefingpatch(const missiondata& m, long length) {
  using namespace briefingfile;
  std::vector<patchbyte> out;
  auto set = [&](long at, unsigned char v) {
    if (at >= 0 && at < length) out.push_back({at, v});
  };

  // The text block up to, not including, its last byte, which belongs to the
  // file's end; a block held only in part goes back as far as it was read.
  long text = m.briefcut ? m.blen : m.blen - 1;
  // Room for every place at once: this runs at each save and each look for
  // unsaved changes.
  out.reserve(static_cast<size_t>(text > 0 ? text : 0) + windowsize +
              static_cast<size_t>(2 * positionsize + craftsize) * shipslots);
  for (long i = 0; i < text; ++i) set(m.bstart + i, m.brief[i]);
  if (m.binfo >= windowback)
    for (int i = 0; i < windowsize; ++i) set(m.binfo - windowback + i, m.spaceout[i]);

  // Craft slot i follows ship group i + 1; slots beyond the ship group
  // records have no group to follow and stay as they are.
  long n = m.bships[0];
  int slots = n < shipslots ? static_cast<int>(n) : shipslots;
  for (long set0 : {positionsat, secondpositionsat(n)}) {
    for (int i = 0; i < slots; ++i) {
      const unsigned char* g = m.buf[i];
      long at = set0 + long{positionsize} * i;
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
    const unsigned char* g = m.buf[i];
    long e = craftat(n, i);
    set(e + crafttypeat, i < m.ships[0] ? g[shipfield::crafttype] : 0);
    set(e + craftsideat, g[shipfield::side]);
    for (int k = 0; k < shipfield::textsize; ++k)
      set(e + craftnameat + k, g[shipfield::designation + k]);
  }
  return out;
}

// Nothing lands outside the file, so its length stays; where two places
// overlap (a text block over the craft entries), the later one counts.
void patchbriefing(std::vector<unsigned char>& b, const missiondata& m) {
  for (const patchbyte& p : briefingpatch(m, static_cast<long>(b.size()))) b[p.at] = p.value;
}

std::vector<unsigned char> briefingimage(const missiondata& m, long length) {
  std::vector<patchbyte> patch = briefingpatch(m, length);
  std::vector<unsigned char> image(patch.size());
  for (size_t i = 0; i < patch.size(); ++i) image[i] = patch[i].value;
  return image;
}

}  // namespace zandrel
