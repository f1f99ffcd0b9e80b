/*
 * Screens numbers and shapes before they reach Box2D. toPoints narrows a flat list through
 * checked, and points of that kind are what polygonProblem and chainProblem judge. The problem
 * functions return text and change nothing, while the checked ones throw GameError themselves.
 * polygonProblem and massProblem repeat the engine's own float steps, so their verdicts follow
 * what the engine would compute.
 */
#include "utils/host/b2d/check.hpp"

#include "utils/pure/error.hpp"
#include "utils/pure/literal.hpp"

#include <cmath>

namespace marbellow::b2d {

namespace {

// The welding and gift wrapping b2PolygonShape::Set does, so the hull is the one it would build.
std::vector<b2Vec2> hull(const std::vector<b2Vec2>& points) {
    std::vector<b2Vec2> ps;
    // Of a group of close points the first one is kept, so the order of the input can change the
    // result.
    for (const b2Vec2& v : points) {
        bool unique = true;
        for (const b2Vec2& p : ps) {
            if (b2DistanceSquared(v, p) < (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop)) {
                unique = false;
                break;
            }
        }
        if (unique) {
            ps.push_back(v);
        }
    }
    const int n = static_cast<int>(ps.size());
    if (n < 3) {
        return ps;
    }
    // The rightmost point, the lowest of them on a tie, is sure to be a hull vertex, so the wrap
    // can start and end there.
    int i0 = 0;
    for (int i = 1; i < n; ++i) {
        if (ps[i].x > ps[i0].x || (ps[i].x == ps[i0].x && ps[i].y < ps[i0].y)) {
            i0 = i;
        }
    }
    std::vector<b2Vec2> out;
    int ih = i0;
    for (;;) {
        // Rounding could keep the wrap from coming back to i0; this limit ends the loop then.
        if (static_cast<int>(out.size()) >= b2_maxPolygonVertices) {
            break;
        }
        out.push_back(ps[ih]);
        int ie = 0;
        for (int j = 1; j < n; ++j) {
            // The candidate is the current vertex itself and gives no direction, so the next point
            // replaces it.
            if (ie == ih) {
                ie = j;
                continue;
            }
            const b2Vec2 r = ps[ie] - out.back();
            const b2Vec2 v = ps[j] - out.back();
            const float c = b2Cross(r, v);
            // A negative cross product puts ps[j] clockwise of the candidate, so nothing may stay
            // outside the edge. On a tie the farther point wins: from (0,0), with (1,0) and (2,0),
            // c is 0 and 4 > 1, so (1,0) is dropped from the hull.
            if (c < 0.0f || (c == 0.0f && v.LengthSquared() > r.LengthSquared())) {
                ie = j;
            }
        }
        ih = ie;
        if (ie == i0) {
            break;
        }
    }
    return out;
}

// Shoelace sum, positive for counterclockwise points: (2,0), (0,2), (0,0) gives 4 + 0 + 0, so 2.
// The products are taken in doubles, where a product of two floats is exact.
double area(const std::vector<b2Vec2>& ps) {
    double sum = 0;
    for (std::size_t i = 0; i < ps.size(); ++i) {
        const b2Vec2& a = ps[i];
        const b2Vec2& b = ps[(i + 1) % ps.size()];
        sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return 0.5 * sum;
}

std::string shown(float value) {
    if (std::isnan(value)) {
        return "not a number";
    }
    if (std::isinf(value)) {
        return "infinity";
    }
    return literal::formatNumber(value);
}

} // namespace

std::string polygonProblem(const std::vector<b2Vec2>& points) {
    if (points.size() < 3 || points.size() > b2_maxPolygonVertices) {
        return "a polygon needs 3 to 8 points, not " + std::to_string(points.size());
    }
    const std::vector<b2Vec2> h = hull(points);
    // Welding can leave fewer points than were given. The negated comparison also refuses an area
    // that is NaN.
    if (h.size() < 3 || !(area(h) > b2_epsilon)) {
        return "polygon points are collinear or too close together";
    }
    return {};
}

std::string chainProblem(const std::vector<b2Vec2>& points, bool loop) {
    const std::size_t least = loop ? 3 : 2;
    if (points.size() < least) {
        return std::string(loop ? "a closed" : "an open") + " chain needs at least " +
               std::to_string(least) + " points";
    }
    // A loop has one more link, from the last point back to the first. With 4 points, i = 3
    // compares points 4 and 1, and the message counts from 1 as well.
    const std::size_t links = loop ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < links; ++i) {
        const b2Vec2& a = points[i];
        const b2Vec2& b = points[(i + 1) % points.size()];
        if (b2DistanceSquared(a, b) <= b2_linearSlop * b2_linearSlop) {
            return "chain points " + std::to_string(i + 1) + " and " +
                   std::to_string((i + 1) % points.size() + 1) + " are too close together";
        }
    }
    return {};
}

float checked(double value, std::string_view what) {
    if (!std::isfinite(value)) {
        throw GameError(std::string(what) + " must be a finite number");
    }
    const float single = static_cast<float>(value);
    // A finite double can still overflow here, so this second message shows the value that was too
    // large.
    if (!std::isfinite(single)) {
        throw GameError(std::string(what) + " must be a finite number in single precision, not " +
                        literal::formatNumber(value));
    }
    return single;
}

float checkedNotNegative(double value, std::string_view what) {
    const float single = checked(value, what);
    // Negative zero passes, and so does a negative number so small that it narrows to it, such as
    // -1e-60.
    if (single < 0) {
        throw GameError(std::string(what) + " must not be negative");
    }
    return single;
}

std::string massProblem(const b2Body& body, const b2MassData* added) {
    // The engine's own sums, in its order (the newest fixture first) and in floats.
    float mass = 0;
    float inertia = 0;
    b2Vec2 centre(0, 0);
    bool dense = false; // some fixture has a density and an area (edges and chains have none)
    auto add = [&](const b2MassData& m, bool hasArea) {
        mass += m.mass;
        centre += m.mass * m.center;
        inertia += m.I;
        dense = dense || hasArea;
    };
    // A new fixture goes to the head of the engine's list, so it is summed first; float sums
    // depend on the order.
    if (added) {
        add(*added, added->mass != 0);
    }
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        if (f->GetDensity() != 0) {
            b2MassData m;
            f->GetMassData(&m);
            // The mass at density 1 tells whether the shape has an area, even when its real
            // density is so small that its mass rounds to 0.
            b2MassData unit;
            f->GetShape()->ComputeMass(&unit, 1);
            add(m, unit.mass != 0);
        }
    }
    if (!dense) {
        return {};
    }
    // The inverse needs its own test: a mass of 1e-40 is positive and finite, but 1 / 1e-40
    // overflows a float.
    const float inverse = 1.0f / mass;
    if (!(mass > 0) || !std::isfinite(mass) || !std::isfinite(inverse)) {
        return "the fixtures' densities and sizes give the body a mass of " + shown(mass) +
               "; it must be positive and finite";
    }
    centre *= inverse;
    if (inertia > 0) {
        // Moves the inertia from the body's origin to the centre of mass. With mass 2, centre
        // (3,0) and inertia 19, it is 19 - 2 * 9 = 1. For a small shape far from the origin the
        // two terms nearly cancel, and rounding can leave 0 or less.
        inertia -= mass * b2Dot(centre, centre);
        if (!(inertia > 0) || !std::isfinite(inertia)) {
            return "the fixtures' densities and sizes give the body a rotational inertia of " +
                   shown(inertia) + "; it must be positive and finite";
        }
    }
    return {};
}

std::string boundsProblem(const b2Shape& shape, const b2Transform& xf) {
    const b2Vec2 margin(b2_aabbExtension, b2_aabbExtension);
    for (int32 child = 0; child < shape.GetChildCount(); ++child) {
        b2AABB box;
        shape.ComputeAABB(&box, xf, child);
        box.lowerBound -= margin;
        box.upperBound += margin;
        if (!box.lowerBound.IsValid() || !box.upperBound.IsValid()) {
            return "the shape reaches beyond the range of single precision";
        }
    }
    return {};
}

std::vector<b2Vec2> toPoints(const std::vector<double>& flat, std::string_view what) {
    // Tested before the loop, which reads flat[i + 1]. An empty list passes and gives no points.
    if (flat.size() % 2 != 0) {
        throw GameError(std::string(what) + " needs an even number of coordinates");
    }
    std::vector<b2Vec2> points;
    points.reserve(flat.size() / 2);
    for (std::size_t i = 0; i < flat.size(); i += 2) {
        points.emplace_back(checked(flat[i], what), checked(flat[i + 1], what));
    }
    return points;
}

} // namespace marbellow::b2d
