/*
 * Plain geometry on numbers: both tests need their inputs in one shared coordinate system and keep
 * no state.
 */
#include "obj/swarm/swarm_query.hpp"

namespace marbellow::obj {

bool insidePolygon(std::span<const double> points, double x, double y) {
    const std::size_t n = points.size() / 2;
    bool inside = false;
    // Starting j at the last vertex brings in the closing edge; an empty list skips the loop and
    // gives false, and an odd trailing number is ignored.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const double x1 = points[2 * j], y1 = points[2 * j + 1];
        const double x2 = points[2 * i], y2 = points[2 * i + 1];
        const bool crosses =
            ((y1 < y && y2 > y) || (y1 > y && y2 < y)) && x < x1 + (y - y1) * (x2 - x1) / (y2 - y1);
        const bool touches = (y1 == y && x1 > x && y2 < y) || (y2 == y && x2 > x && y1 < y);
        if (crosses || touches) {
            inside = !inside;
        }
    }
    return inside;
}

bool withinRadius(double px, double py, double x, double y, double r) {
    const double dx = px - x, dy = py - y;
    return dx * dx + dy * dy <= r * r;
}

} // namespace marbellow::obj
