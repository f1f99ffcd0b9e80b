#pragma once

// Point tests shared by the prey swarms.

#include <span>

namespace marbellow::obj {

// Even-odd rule with a ray towards +x over the flat list x1, y1, x2, y2, ...; a vertex exactly
// at the point's height counts as lying above the ray.
bool insidePolygon(std::span<const double> points, double x, double y);
// Squared distance at most r².
bool withinRadius(double px, double py, double x, double y, double r);

} // namespace marbellow::obj
