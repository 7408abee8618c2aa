#include "model/mapview.h"

#include <algorithm>
#include <cmath>

namespace zandrel {

namespace {

constexpr double farcells = 1e6;
constexpr double typedrange = 100;  // km either way a position can be typed

// The column and row a place falls on, as fractions: the middle of a cell
// is a whole number.
double fcol(const mapview& v, double across) {
  double c = (across - v.across) / v.kmcol + (v.cols - 1) / 2.0;
  return std::clamp(c, -farcells, farcells);
}

double frow(const mapview& v, double up) {
  double r = (v.rows - 1) / 2.0 - (up - v.up) / v.kmrow();
  return std::clamp(r, -farcells, farcells);
}

int nearest(double f) { return static_cast<int>(std::floor(f + 0.5)); }

// How far outside [0, n - 1] a cell is; 0 inside.
int beyond(int c, int n) { return c < 0 ? -c : (c > n - 1 ? c - (n - 1) : 0); }

// Clips the segment from (x0, y0) to (x1, y1) to the box [lo, hi] on both
// axes (Liang and Barsky); false when none of it lies inside.
bool clip(double& x0, double& y0, double& x1, double& y1, double xlo, double xhi, double ylo,
          double yhi) {
  double t0 = 0, t1 = 1;
  double dx = x1 - x0, dy = y1 - y0;
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {x0 - xlo, xhi - x0, y0 - ylo, yhi - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  double sx = x0, sy = y0;
  x0 = sx + t0 * dx;
  y0 = sy + t0 * dy;
  x1 = sx + t1 * dx;
  y1 = sy + t1 * dy;
  return true;
}

}  // namespace

place onplane(plane p, double x, double y, double z) {
  switch (p) {
    case plane::xz: return {x, z};
    case plane::yz: return {y, z};
    case plane::xy: break;
  }
  return {x, y};
}

cellpos cellof(const mapview& v, place p) {
  return {nearest(fcol(v, p.across)), nearest(frow(v, p.up))};
}

bool inside(const mapview& v, cellpos c) {
  return c.col >= 0 && c.col < v.cols && c.row >= 0 && c.row < v.rows;
}

heading headingof(const mapview& v, cellpos c) {
  int dc = beyond(c.col, v.cols), dr = beyond(c.row, v.rows);
  if (dc == 0 && dr == 0) return heading::none;
  if (dc >= 2 * dr) return c.col < 0 ? heading::left : heading::right;
  return c.row < 0 ? heading::up : heading::down;
}

cellpos ontoedge(const mapview& v, cellpos c) {
  return {std::clamp(c.col, 0, v.cols - 1), std::clamp(c.row, 0, v.rows - 1)};
}

void fit(mapview& v, const std::vector<place>& places) {
  if (places.empty()) {
    v.across = v.up = 0;
    v.kmcol = std::clamp(2 * typedrange / (v.cols - 1), minkmcol, maxkmcol);
    return;
  }
  double left = places[0].across, right = left, low = places[0].up, high = low;
  for (const place& p : places) {
    left = std::min(left, p.across);
    right = std::max(right, p.across);
    low = std::min(low, p.up);
    high = std::max(high, p.up);
  }
  v.across = (left + right) / 2;
  v.up = (low + high) / 2;
  // A view of one column or one row spans nothing: its scale is the span's alone.
  double bycols = v.cols > 1 ? (right - left) / (v.cols - 1) : 0;
  double byrows = v.rows > 1 ? (high - low) / (v.rows - 1) / 2 : 0;
  v.kmcol = std::clamp(std::max(bycols, byrows), minkmcol, maxkmcol);
}

void zoom(mapview& v, double factor) { v.kmcol = std::clamp(v.kmcol * factor, minkmcol, maxkmcol); }

void pan(mapview& v, int cols, int rows) {
  v.across = std::clamp(v.across + cols * v.kmcol, -maxcentre, maxcentre);
  v.up = std::clamp(v.up - rows * v.kmrow(), -maxcentre, maxcentre);
}

void zoomat(mapview& v, double factor, cellpos c) {
  double kmcol = v.kmcol, kmrow = v.kmrow();
  zoom(v, factor);
  double across = c.col - (v.cols - 1) / 2.0, down = c.row - (v.rows - 1) / 2.0;
  v.across = std::clamp(v.across + across * (kmcol - v.kmcol), -maxcentre, maxcentre);
  v.up = std::clamp(v.up - down * (kmrow - v.kmrow()), -maxcentre, maxcentre);
}

std::vector<cellpos> pathcells(const mapview& v, place from, place to) {
  std::vector<cellpos> cells;
  cellpos a = cellof(v, from), b = cellof(v, to);
  double x0 = fcol(v, from.across), y0 = frow(v, from.up);
  double x1 = fcol(v, to.across), y1 = frow(v, to.up);
  if (!clip(x0, y0, x1, y1, -0.5, v.cols - 0.5, -0.5, v.rows - 0.5)) return cells;
  // One step a cell along the longer axis: the clipped line is at most the
  // view's width or height long.
  int steps = static_cast<int>(std::ceil(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))));
  for (int i = 0; i <= steps; ++i) {
    double t = steps == 0 ? 0 : static_cast<double>(i) / steps;
    cellpos c{nearest(x0 + (x1 - x0) * t), nearest(y0 + (y1 - y0) * t)};
    if (!inside(v, c) || c == a || c == b) continue;
    if (!cells.empty() && cells.back() == c) continue;
    cells.push_back(c);
  }
  return cells;
}

}  // namespace zandrel
