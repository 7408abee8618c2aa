#include "model/maplabels.h"

#include <algorithm>

namespace zandrel {

namespace {

// A label of several groups is their count, of one cell; any one of them
// shown alone takes its own width.
int widthof(const mapmark& m, const std::vector<int>& widths) {
  int w = 1;
  for (int g : m.groups) w = std::max(w, widths[static_cast<size_t>(g)]);
  return w;
}

// Held inside the view: a label at the right edge starts early enough to
// show whole.
void fitrow(mapmark& m, const mapview& v) {
  m.at.col = std::clamp(m.at.col, 0, std::max(0, v.cols - m.width));
}

// Two marks on a row touch when no blank cell lies between them.
bool touch(const mapmark& a, const mapmark& b) {
  if (a.at.row != b.at.row) return false;
  const mapmark& left = a.at.col <= b.at.col ? a : b;
  const mapmark& right = a.at.col <= b.at.col ? b : a;
  return right.at.col <= left.at.col + left.width;
}

void merge(mapmark& into, mapmark& from, const std::vector<int>& widths, const mapview& v) {
  into.at.col = std::min(into.at.col, from.at.col);
  into.groups.insert(into.groups.end(), from.groups.begin(), from.groups.end());
  std::sort(into.groups.begin(), into.groups.end());
  into.width = widthof(into, widths);
  fitrow(into, v);
  from.groups.clear();
}

}  // namespace

unsigned char countglyph(std::size_t groups) {
  return groups > 9 ? '+' : static_cast<unsigned char>('0' + groups);
}

std::vector<mapmark> placemarks(const mapview& v, const std::vector<cellpos>& cells,
                                const std::vector<int>& widths) {
  std::vector<mapmark> marks;
  for (size_t i = 0; i < cells.size(); ++i) {
    auto same = std::find_if(marks.begin(), marks.end(),
                             [&](const mapmark& m) { return m.at == cells[i]; });
    if (same != marks.end()) {
      same->groups.push_back(static_cast<int>(i));
      continue;
    }
    marks.push_back({cells[i], 1, {static_cast<int>(i)}});
  }
  for (mapmark& m : marks) {
    m.width = widthof(m, widths);
    fitrow(m, v);
  }
  // Merging can widen a mark or move it from the edge, so it goes on until
  // no two touch; every merge leaves one mark fewer.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t a = 0; a < marks.size(); ++a)
      for (size_t b = a + 1; b < marks.size(); ++b)
        if (!marks[a].groups.empty() && !marks[b].groups.empty() && touch(marks[a], marks[b])) {
          merge(marks[a], marks[b], widths, v);
          merged = true;
        }
    std::erase_if(marks, [](const mapmark& m) { return m.groups.empty(); });
  }
  return marks;
}

}  // namespace zandrel
