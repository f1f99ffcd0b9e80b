#pragma once

#include <vector>

namespace marbellow::geometry {

struct Point {
    double x = 0, y = 0;
};
using Outline = std::vector<Point>;

// Twice the signed area: positive when the outline runs counter-clockwise (y up).
double doubleArea(const Outline& outline);

// Splits a polygon with holes into triangles by ear clipping, each hole first bridged to the
// outline. Outlines may run either way; holes must lie inside the outline without touching it
// or each other. Gives a flat triangle list (three points per triangle, counter-clockwise) with
// no triangle of zero area.
std::vector<Point> triangulate(const Outline& outline, const std::vector<Outline>& holes = {});

} // namespace marbellow::geometry
