#pragma once
// The map's two bottom rows, each fitted to the window's width: the legend
// (the scale, the keys, what a count means) and the chosen group's details.
// Where a row is too narrow, its pieces take their short forms and then the
// least needed go, whole: nothing is cut in the middle, and a wider window
// shows them all. F1 lists every key, and the details whole.

#include <string>
#include <vector>

#include "model/mapgroups.h"
#include "model/mapview.h"
#include "model/mission.h"

namespace zandrel {

// A group's colour on the map: its side's, or its object type's (light grey
// for a type without one).
int mapcolor(const missiondata& m, const mapgroup& g);

// The legend at (1, row); counts: a mark with a count is on the map.
void drawlegend(const mapview& v, bool counts, int row);

// The chosen group's details at (1, row): its place among the k of n groups
// of its mark (n 1 when it stands alone).
void drawdetails(const missiondata& m, const mapgroup& g, int k, int n, int row);

// The same details whole, a line each of at most width columns, for the help.
std::vector<std::string> detaillines(const missiondata& m, const mapgroup& g, int k, int n,
                                     int width);

}  // namespace zandrel
