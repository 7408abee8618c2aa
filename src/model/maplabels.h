#pragma once
// Where the map's labels go, so that no label touches another: at least one
// blank cell between two labels on a row. Groups in one cell, or so close
// that their labels would touch, share one mark, which shows their count
// (Tab reaches each of them). A mark holds the cells of its widest label, so
// any of its groups can be shown there in full (the chosen one is).

#include <cstddef>
#include <vector>

#include "model/mapview.h"

namespace zandrel {

struct mapmark {
  cellpos at;               // its first cell, inside the view
  int width = 1;            // the cells it holds from there
  std::vector<int> groups;  // indexes into the groups placed, in order
};

// The text a mark shows for several groups: their count, or '+' beyond 9.
unsigned char countglyph(std::size_t groups);

// cells: each group's cell inside the view; widths: the cells of its own
// label. Marks in no particular order.
std::vector<mapmark> placemarks(const mapview& v, const std::vector<cellpos>& cells,
                                const std::vector<int>& widths);

}  // namespace zandrel
