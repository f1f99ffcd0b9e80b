/*
 * Builds the outlines and holes that are later triangulated, one region for each shape table.
 * shapeRegions calls regions, which picks a builder by the kind in item 1, and then adds the
 * shape's own `holes`. Curves become chords, and segments or ellipse chooses their number from the
 * tolerance, so a larger tolerance gives fewer points. Outlines are left open: the last point
 * joins the first without being repeated.
 */
#include "outlines.hpp"

#include "thinning.hpp"
#include "utils/pure/error.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace meshmaker {

using marbellow::GameError;
using marbellow::Table;
using marbellow::Value;

namespace {

constexpr double kPi = std::numbers::pi;

double number(const Table& t, const char* key, double fallback) {
    const Value& v = t.get(key);
    return v.isNil() ? fallback : v.asNumber();
}

double required(const Table& t, const char* key) {
    const Value& v = t.get(key);
    if (!v.isNumber()) {
        throw GameError(std::string("missing number: ") + key);
    }
    return v.asNumber();
}

// A chord over the angle `step` strays radius * (1 - cos(step / 2)) from its arc; setting that
// equal to the tolerance gives the step. Radius 100 at tolerance 0.2 gives a step of about 0.1265,
// so a full turn takes 50 chords. The early return keeps acos within its range for tiny or zero
// radii. At the cap of 256 chords the gap may exceed the tolerance.
int segments(double radius, double turn, double tolerance) {
    if (radius <= tolerance) {
        return 3;
    }
    double step = 2 * std::acos(1 - tolerance / radius);
    return std::clamp(static_cast<int>(std::ceil(turn / step)), 3, 256);
}

// The point at parameter t of the ellipse about c, turned by `rotation` (radians).
Point onEllipse(Point c, double rx, double ry, double t, double rotation) {
    double x = rx * std::cos(t), y = ry * std::sin(t);
    double cr = std::cos(rotation), sr = std::sin(rotation);
    return {c.x + x * cr - y * sr, c.y + x * sr + y * cr};
}

// Points along an arc from angle a0 to a1 (radians), both ends included.
void arc(Outline& out, double tolerance, Point c, double rx, double ry, double a0, double a1,
         double rotation = 0) {
    // The larger radius sets the count, since it needs the finer steps.
    int n = segments(std::max(rx, ry), std::abs(a1 - a0), tolerance);
    for (int i = 0; i <= n; ++i) {
        out.push_back(onEllipse(c, rx, ry, a0 + (a1 - a0) * i / n, rotation));
    }
}

// An ellipse's points are spaced by its curvature: a chord of parameter step d at t strays
// d^2 rx ry / (8 |p'(t)|) from the curve, so the ends of the long axis need the most points and the
// flat sides fewer. A circle keeps even steps.
Outline ellipse(double tolerance, Point c, double rx, double ry, double rotation) {
    Outline o;
    // Very thin ellipses take even steps too: with a zero radius the density would be zero
    // throughout, and the interpolation below would divide by zero.
    if (rx == ry || std::min(rx, ry) <= tolerance) {
        arc(o, tolerance, c, rx, ry, 0, 2 * kPi, rotation);
        // A full turn ends on its starting point, which must not be in the outline twice.
        o.pop_back();
        return o;
    }
    // Points per radian at t; the cumulative count over fine steps places the points evenly in it.
    auto density = [&](double t) {
        double speed = std::hypot(rx * std::sin(t), ry * std::cos(t));
        // The inverse of the step d at which the gap equals the tolerance. For rx = 100, ry = 25
        // and tolerance 0.2 it is about 7.9 at t = 0 and 4 at a quarter turn, so the ends of the
        // long axis get points twice as densely.
        return std::sqrt(rx * ry / (8 * tolerance * speed));
    };
    constexpr int kSteps = 1024;
    std::vector<double> count(kSteps + 1, 0);
    for (int i = 0; i < kSteps; ++i) {
        // Sums the density at the middle of each fine step, so count[i] is the number of points
        // due before step i and the last entry is the total for the whole turn.
        count[i + 1] = count[i] + density(2 * kPi * (i + 0.5) / kSteps) * 2 * kPi / kSteps;
    }
    int n = std::clamp(static_cast<int>(std::ceil(count.back())), 3, 256);
    // Targets grow with k, so `step` only moves forward and one pass over the table serves all the
    // points. Since k stays below n, a target never passes the last entry.
    int step = 0;
    for (int k = 0; k < n; ++k) {
        double target = count.back() * k / n;
        while (count[step + 1] < target) {
            ++step;
        }
        // Interpolates inside the fine step, so points are not tied to its 1024 positions.
        double t =
            2 * kPi * (step + (target - count[step]) / (count[step + 1] - count[step])) / kSteps;
        o.push_back(onEllipse(c, rx, ry, t, rotation));
    }
    return o;
}

// A bar of half-width r with round ends from a to b.
Outline capsule(double tolerance, Point a, Point b, double r) {
    double angle = std::atan2(b.y - a.y, b.x - a.x);
    Outline o;
    // Only the two half circles are listed; the straight sides arise where one arc's end joins the
    // other's start.
    arc(o, tolerance, b, r, r, angle - kPi / 2, angle + kPi / 2);
    arc(o, tolerance, a, r, r, angle + kPi / 2, angle + 3 * kPi / 2);
    return o;
}

Outline roundedRect(double tolerance, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side, or the corner arcs would overlap: 10 by 4 with
    // radius 5 uses 2.
    r = std::min({r, w / 2, h / 2});
    if (r <= 0) {
        return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    }
    Outline o;
    arc(o, tolerance, {x + w - r, y + r}, r, r, -kPi / 2, 0);
    arc(o, tolerance, {x + w - r, y + h - r}, r, r, 0, kPi / 2);
    arc(o, tolerance, {x + r, y + h - r}, r, r, kPi / 2, kPi);
    arc(o, tolerance, {x + r, y + r}, r, r, kPi, 3 * kPi / 2);
    return o;
}

Outline gear(double tolerance, Point c, int teeth, double root, double tip, double rotation) {
    Outline o;
    double pitch = 2 * kPi / teeth;
    for (int i = 0; i < teeth; ++i) {
        // With 12 teeth the pitch is 30 degrees: the root land covers 0 to 13.5, the tip land 18
        // to 25.5, and the second flank ends at 30, where the next tooth's root land begins.
        double a = rotation + i * pitch;
        // Root land, flank up, tip land, flank down: the tip is narrower than the root gap.
        arc(o, tolerance, c, root, root, a, a + pitch * 0.45);
        o.push_back({c.x + tip * std::cos(a + pitch * 0.6), c.y + tip * std::sin(a + pitch * 0.6)});
        o.push_back(
            {c.x + tip * std::cos(a + pitch * 0.85), c.y + tip * std::sin(a + pitch * 0.85)});
    }
    return o;
}

// Reads alternating x and y. Six numbers make the smallest outline, a triangle, and the even count
// guarantees that i + 1 exists in the loop.
Outline polygonPoints(const Table& flat) {
    if (flat.size() % 2 != 0 || flat.size() < 6) {
        throw GameError("an outline needs an even count of at least 6 numbers");
    }
    Outline o;
    for (std::size_t i = 1; i < flat.size(); i += 2) {
        o.push_back({flat.at(i).asNumber(), flat.at(i + 1).asNumber()});
    }
    return o;
}

Point at(const Table& t) {
    return {required(t, "x"), required(t, "y")};
}
double radians(const Table& t, const char* key) {
    return number(t, key, 0) * kPi / 180;
}

// Each kind gives exactly one region or raises GameError; shapeRegions relies on this when it
// attaches holes to the first region.
std::vector<Region> regions(const Table& t, double tolerance, Listed listed) {
    const std::string& kind = t.at(1).asString();
    if (kind == "polygon") {
        Outline o = polygonPoints(t.get("points").asTable());
        // The holes are added exactly by shapeRegions, so an outline that has some is not thinned
        // either.
        if (listed == Listed::thinned && !t.get("holes").isTable()) {
            o = thinned(o, tolerance);
        }
        return {{std::move(o), {}}};
    }
    if (kind == "circle") {
        double r = required(t, "r");
        return {{ellipse(tolerance, at(t), r, r, 0), {}}};
    }
    if (kind == "ellipse") {
        return {
            {ellipse(tolerance, at(t), required(t, "rx"), required(t, "ry"), radians(t, "angle")),
             {}}};
    }
    // The width is centred on the radius: r = 10 and width 4 give an outer circle of 12 and a hole
    // of 8.
    if (kind == "ring") {
        double r = required(t, "r"), w = required(t, "width");
        return {{ellipse(tolerance, at(t), r + w / 2, r + w / 2, 0),
                 {ellipse(tolerance, at(t), r - w / 2, r - w / 2, 0)}}};
    }
    if (kind == "arc") {
        // A band along a circle from one angle to another, counter-clockwise, with square ends.
        double r = required(t, "r"), w = required(t, "width");
        double a0 = radians(t, "from"), a1 = radians(t, "to");
        Outline o;
        arc(o, tolerance, at(t), r + w / 2, r + w / 2, a0, a1);
        Outline inner;
        arc(inner, tolerance, at(t), r - w / 2, r - w / 2, a0, a1);
        // The inner edge is appended backwards, so the outline goes out along one edge and returns
        // along the other; in the same direction it would cross itself.
        o.insert(o.end(), inner.rbegin(), inner.rend());
        return {{o, {}}};
    }
    if (kind == "rect") {
        return {{roundedRect(tolerance, required(t, "x"), required(t, "y"), required(t, "w"),
                             required(t, "h"), number(t, "r", 0)),
                 {}}};
    }
    if (kind == "bar") {
        return {{capsule(tolerance, {required(t, "x0"), required(t, "y0")},
                         {required(t, "x1"), required(t, "y1")}, required(t, "r")),
                 {}}};
    }
    if (kind == "gear") {
        auto teeth = static_cast<int>(required(t, "teeth"));
        if (teeth < 3) {
            throw GameError("a gear needs at least 3 teeth");
        }
        return {{gear(tolerance, at(t), teeth, required(t, "r"), required(t, "tip"),
                      radians(t, "angle")),
                 {}}};
    }
    if (kind == "link") {
        // A chain link: a rounded band around a slot, `length` between the centres of its ends.
        Point c = at(t);
        double len = required(t, "length"), r = required(t, "r"), w = required(t, "width");
        double a = radians(t, "angle");
        Point d{std::cos(a) * len / 2, std::sin(a) * len / 2};
        Point p0{c.x - d.x, c.y - d.y}, p1{c.x + d.x, c.y + d.y};
        // Here r is the outer half-width and the band's width is taken inwards from it, unlike in
        // a ring. Length 10, r = 4 and width 1 make a link 18 long with a slot of half-width 3.
        return {{capsule(tolerance, p0, p1, r), {capsule(tolerance, p0, p1, r - w)}}};
    }
    throw GameError("unknown shape: " + kind);
}

} // namespace

// A hole is either a shape table, known by the text in its item 1, or a bare list of coordinates.
std::vector<Region> shapeRegions(const Table& t, double tolerance, Listed listed) {
    std::vector<Region> out = regions(t, tolerance, listed);
    const Value& holes = t.get("holes");
    if (holes.isTable()) {
        for (const Value& h : holes.asTable().items()) {
            const Table& ht = h.asTable();
            if (ht.size() > 0 && ht.at(1).isString()) {
                // Only the outline of a hole shape is used, so a ring given as a hole cuts out its
                // full outer disc.
                for (Region& r : regions(ht, tolerance, Listed::exact)) {
                    out.front().holes.push_back(std::move(r.outline));
                }
            } else {
                out.front().holes.push_back(polygonPoints(ht));
            }
        }
    }
    return out;
}

} // namespace meshmaker
