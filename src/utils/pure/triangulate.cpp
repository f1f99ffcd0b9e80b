/*
 * Cuts a polygon with holes into triangles by clipping ears. The outline is cleaned and turned
 * counter-clockwise, the holes clockwise; bridge then merges the holes one by one into a single
 * outline, from which triangulate cuts one corner at a time until three points remain. The tests
 * rest on the sign of cross, so the orientation has to be settled before bridge, isEar or
 * inTriangle see any points.
 */
#include "utils/pure/triangulate.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace marbellow::geometry {

namespace {

constexpr double kEpsilon = 1e-12;

// Twice the signed area of the triangle o, a, b: positive for a left turn with y up, 0 on a line.
// (0,0), (1,0), (0,1) gives 1.
double cross(Point o, Point a, Point b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool same(Point a, Point b) {
    return a.x == b.x && a.y == b.y;
}

// Inside or on the border of the counter-clockwise triangle abc.
bool inTriangle(Point p, Point a, Point b, Point c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Drops repeated points and points on a straight line between their neighbours.
Outline clean(const Outline& in) {
    Outline out;
    for (Point p : in) {
        if (out.empty() || !same(out.back(), p)) {
            out.push_back(p);
        }
    }
    // An outline closed by repeating its first point loses the repeat: a square given as five
    // points keeps four.
    while (out.size() > 1 && same(out.front(), out.back())) {
        out.pop_back();
    }
    // Dropping a point gives its neighbours new neighbours, which may now be in line themselves,
    // so passes repeat until one drops nothing.
    bool changed = true;
    while (changed && out.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < out.size() && out.size() >= 3; ++i) {
            Point a = out[(i + out.size() - 1) % out.size()], b = out[i],
                  c = out[(i + 1) % out.size()];
            // The cross product is an area, so the tolerance grows with the square of this length;
            // the added 1 keeps it above zero when a and c coincide.
            double scale = std::abs(c.x - a.x) + std::abs(c.y - a.y) + 1;
            if (std::abs(cross(a, b, c)) <= kEpsilon * scale * scale) {
                out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
            }
        }
    }
    return out;
}

Outline oriented(Outline o, bool counterClockwise) {
    if ((doubleArea(o) > 0) != counterClockwise) {
        std::reverse(o.begin(), o.end());
    }
    return o;
}

// Joins a clockwise hole into the counter-clockwise polygon through a bridge from the hole's
// rightmost point to a polygon vertex it can see.
void bridge(Outline& poly, const Outline& hole) {
    std::size_t mi = 0;
    for (std::size_t i = 1; i < hole.size(); ++i) {
        // The rightmost point is needed so that the ray towards +x leaves the hole without
        // crossing it; of equal ones the lowest is taken.
        if (hole[i].x > hole[mi].x || (hole[i].x == hole[mi].x && hole[i].y < hole[mi].y)) {
            mi = i;
        }
    }
    Point m = hole[mi];
    // The nearest edge that the ray from m towards +x meets.
    double bestX = std::numeric_limits<double>::max();
    // The size serves as "no edge found"; in that case the polygon is left unchanged.
    std::size_t candidate = poly.size();
    for (std::size_t i = 0; i < poly.size(); ++i) {
        Point a = poly[i], b = poly[(i + 1) % poly.size()];
        if ((a.y <= m.y && b.y >= m.y) || (b.y <= m.y && a.y >= m.y)) {
            // The x at which the edge crosses the height of m. Edge (4,0) to (6,4) with m.y = 1
            // gives 4 + 1 * 2 / 4 = 4.5, and the candidate is its end with the larger x, (6,4). A
            // level edge is handled apart, as it would divide by zero.
            double x =
                a.y == b.y ? std::max(a.x, b.x) : a.x + (m.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (x >= m.x && x < bestX) {
                bestX = x;
                candidate = a.x > b.x ? i : (i + 1) % poly.size();
            }
        }
    }
    if (candidate == poly.size()) {
        return;
    }
    // A reflex vertex inside the triangle (m, hit, candidate) would hide the candidate: take the
    // one at the smallest angle from the ray instead.
    Point hit{bestX, m.y}, p = poly[candidate];
    std::size_t chosen = candidate;
    double bestAngle = std::numeric_limits<double>::max(), bestDist = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        if (i == candidate) {
            continue;
        }
        Point prev = poly[(i + poly.size() - 1) % poly.size()], next = poly[(i + 1) % poly.size()];
        Point r = poly[i];
        // Only reflex vertices, where the outline turns right, and only those not left of m can
        // hide the candidate.
        if (cross(prev, r, next) >= 0 || r.x < m.x) {
            continue;
        }
        // inTriangle needs counter-clockwise corners, and their order depends on whether p lies
        // below or above the ray.
        bool inside = p.y < m.y ? inTriangle(r, m, p, hit) : inTriangle(r, m, hit, p);
        if (!inside) {
            continue;
        }
        double angle = std::atan2(std::abs(r.y - m.y), r.x - m.x);
        double dist = std::hypot(r.x - m.x, r.y - m.y);
        // At equal angles the nearer vertex wins, since it would stand in the way of the farther
        // one.
        if (angle < bestAngle || (angle == bestAngle && dist < bestDist)) {
            bestAngle = angle;
            bestDist = dist;
            chosen = i;
        }
    }
    Outline merged(poly.begin(), poly.begin() + static_cast<std::ptrdiff_t>(chosen) + 1);
    // The hole's first point is added again at the end and the chosen vertex is inserted twice, so
    // the outline walks the bridge out and back. A square with a square hole gets 4 + 4 + 2 = 10
    // points.
    for (std::size_t k = 0; k <= hole.size(); ++k) {
        merged.push_back(hole[(mi + k) % hole.size()]);
    }
    merged.insert(merged.end(), poly.begin() + static_cast<std::ptrdiff_t>(chosen), poly.end());
    poly = std::move(merged);
}

bool isEar(const Outline& poly, std::size_t prev, std::size_t i, std::size_t next) {
    Point a = poly[prev], b = poly[i], c = poly[next];
    // Only a left turn can be an ear in a counter-clockwise outline.
    if (cross(a, b, c) <= 0) {
        return false;
    }
    for (std::size_t k = 0; k < poly.size(); ++k) {
        Point p = poly[k];
        // Corners are also skipped by position: bridging leaves several vertices at one point, and
        // such a twin lies on the triangle's border and would block the ear.
        if (k == prev || k == i || k == next || same(p, a) || same(p, b) || same(p, c)) {
            continue;
        }
        if (inTriangle(p, a, b, c)) {
            return false;
        }
    }
    return true;
}

} // namespace

double doubleArea(const Outline& o) {
    double sum = 0;
    // j trails i by one, starting at the last point to include the closing edge. For an empty
    // outline it wraps, but the loop does not run. The unit square gives 2.
    for (std::size_t i = 0, j = o.size() - 1; i < o.size(); j = i++) {
        sum += o[j].x * o[i].y - o[i].x * o[j].y;
    }
    return o.empty() ? 0 : sum;
}

std::vector<Point> triangulate(const Outline& outline, const std::vector<Outline>& holes) {
    Outline poly = oriented(clean(outline), true);
    if (poly.size() < 3) {
        return {};
    }
    std::vector<Outline> ordered;
    for (const Outline& h : holes) {
        Outline c = clean(h);
        if (c.size() >= 3) {
            ordered.push_back(oriented(std::move(c), false));
        }
    }
    auto maxX = [](const Outline& o) {
        double x = o.front().x;
        for (Point p : o) {
            x = std::max(x, p.x);
        }
        return x;
    };
    // Holes reaching farthest right go first, so a later hole's ray towards +x can meet those
    // already merged and bridge to them.
    std::sort(ordered.begin(), ordered.end(),
              [&](const Outline& a, const Outline& b) { return maxX(a) > maxX(b); });
    for (const Outline& h : ordered) {
        bridge(poly, h);
    }

    std::vector<Point> triangles;
    std::size_t start = 0;
    // Each pass removes one vertex or ends the loop, so it terminates. Without flat corners, n
    // points give n - 2 triangles.
    while (poly.size() > 3) {
        std::size_t n = poly.size();
        bool clipped = false;
        for (std::size_t s = 0; s < n; ++s) {
            std::size_t i = (start + s) % n;
            std::size_t prev = (i + n - 1) % n, next = (i + 1) % n;
            Point a = poly[prev], b = poly[i], c = poly[next];
            if (std::abs(cross(a, b, c)) <= kEpsilon) {
                // A spike or a straight run: the vertex adds no area.
                poly.erase(poly.begin() + static_cast<std::ptrdiff_t>(i));
                start = i;
                clipped = true;
                break;
            }
            if (isEar(poly, prev, i, next)) {
                triangles.insert(triangles.end(), {a, b, c});
                poly.erase(poly.begin() + static_cast<std::ptrdiff_t>(i));
                // After the erase, i is the vertex that followed the ear; the search resumes
                // there, and the modulo covers an ear at the end.
                start = i;
                clipped = true;
                break;
            }
        }
        if (!clipped) {
            break; // a self-touching outline: stop rather than emit overlapping triangles
        }
    }
    if (poly.size() == 3 && cross(poly[0], poly[1], poly[2]) > kEpsilon) {
        triangles.insert(triangles.end(), {poly[0], poly[1], poly[2]});
    }
    return triangles;
}

} // namespace marbellow::geometry
