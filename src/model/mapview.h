#pragma once
// The geometry of the map: kilometres on one plane, and the cells of a view
// that show them. Cells count from 0, column 0 on the left and row 0 at the
// top; the second axis of a plane runs up the view, so a larger Y or Z is a
// smaller row. A row is taken as two columns tall, so a row holds twice the
// kilometres of a column and distances look alike both ways.

#include <vector>

namespace zandrel {

// X-Y seen from above (X across, Y up, as the bearing reads them), X-Z and
// Y-Z seen from the side.
enum class plane { xy, xz, yz };

// A position in kilometres on a plane.
struct place {
  double across = 0;
  double up = 0;
};
place onplane(plane p, double x, double y, double z);

struct cellpos {
  int col = 0;
  int row = 0;
  bool operator==(const cellpos&) const = default;
};

// Kilometres per column, from a few metres to the whole coordinate range in
// one view; the centre never leaves the range by far.
constexpr double minkmcol = 0.01;
constexpr double maxkmcol = 10;
constexpr double maxcentre = 1000;

struct mapview {
  int cols = 80;
  int rows = 22;
  double across = 0;  // the place at the middle of the view
  double up = 0;
  double kmcol = 1;
  plane seen = plane::xy;
  double kmrow() const { return 2 * kmcol; }
};

// The cell a place falls in, inside the view or not. Far places give cells
// far outside but never beyond a million cells, so sums of cells stay ints.
cellpos cellof(const mapview& v, place p);
bool inside(const mapview& v, cellpos c);

// A cell outside shows on the nearest cell of the view's edge, with an arrow
// the way it lies: along the axis it is farther out on (a row counts as two
// columns).
enum class heading { none, left, right, up, down };
heading headingof(const mapview& v, cellpos c);
cellpos ontoedge(const mapview& v, cellpos c);

// The view that holds every place, centred between the extremes; those on
// the axis that needs the larger scale land on its two edges. Without places
// the view shows the whole range of a typed position (-100 to 100 km).
void fit(mapview& v, const std::vector<place>& places);
// Kilometres per column times factor, kept within the limits; the centre stays.
void zoom(mapview& v, double factor);
// Moves the centre by whole cells, so every mark moves by the same cells.
void pan(mapview& v, int cols, int rows);
// Zooms as zoom() does, but about cell c: the place there stays there (as
// far as the centre's limits allow).
void zoomat(mapview& v, double factor, cellpos c);

// The cells inside the view on the line from one place to another, in order,
// without the cells of the two ends.
std::vector<cellpos> pathcells(const mapview& v, place from, place to);

}  // namespace zandrel
