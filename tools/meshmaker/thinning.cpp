#include "thinning.hpp"

#include <cmath>
#include <vector>

namespace meshmaker {

using marbellow::geometry::Outline;
using marbellow::geometry::Point;

namespace {

// A few points are corners of a drawn shape, not a traced curve: they stay.
constexpr std::size_t kShortOutline = 8;

double distanceToSegment(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
    t = std::fmax(0, std::fmin(1, t));
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Marks the points between `from` and `to` (indices into the outline, taken round it) that the
// stretch from one to the other cannot do without.
void keepBetween(const Outline& o, std::size_t from, std::size_t to, double tolerance,
                 std::vector<bool>& kept) {
    const std::size_t n = o.size();
    double farthest = 0;
    std::size_t at = from;
    for (std::size_t i = (from + 1) % n; i != to; i = (i + 1) % n) {
        const double d = distanceToSegment(o[i], o[from], o[to]);
        if (d > farthest) {
            farthest = d;
            at = i;
        }
    }
    if (farthest > tolerance) {
        kept[at] = true;
        keepBetween(o, from, at, tolerance, kept);
        keepBetween(o, at, to, tolerance, kept);
    }
}

double cross(Point o, Point a, Point b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool segmentsCross(Point a, Point b, Point c, Point d) {
    const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 &&
           d4 != 0;
}

bool crossesItself(const Outline& o) {
    const std::size_t n = o.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) {
                continue; // neighbours round the end
            }
            if (segmentsCross(o[i], o[(i + 1) % n], o[j], o[(j + 1) % n])) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

Outline thinned(const Outline& outline, double tolerance) {
    const std::size_t n = outline.size();
    if (n <= kShortOutline) {
        return outline;
    }
    // The point farthest from the first splits the closed outline into two open stretches.
    std::size_t opposite = 0;
    double farthest = -1;
    for (std::size_t i = 1; i < n; ++i) {
        const double d = std::hypot(outline[i].x - outline[0].x, outline[i].y - outline[0].y);
        if (d > farthest) {
            farthest = d;
            opposite = i;
        }
    }
    std::vector<bool> kept(n, false);
    kept[0] = kept[opposite] = true;
    keepBetween(outline, 0, opposite, tolerance, kept);
    keepBetween(outline, opposite, 0, tolerance, kept);
    Outline out;
    for (std::size_t i = 0; i < n; ++i) {
        if (kept[i]) {
            out.push_back(outline[i]);
        }
    }
    if (out.size() < 3 || crossesItself(out)) {
        return outline;
    }
    return out;
}

} // namespace meshmaker
