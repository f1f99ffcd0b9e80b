/*
 * Checks the triangulator by area and by position, without fixing which triangulation it picks.
 * The triangle areas must add up to the outline's area less its holes, and each triangle's
 * centroid must lie in the outline and outside the holes. The shapes bring in both windings,
 * concave corners, collinear points and holes, and a last test covers input that encloses nothing.
 */
#include "utils/pure/triangulate.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>

namespace {

using marbellow::geometry::doubleArea;
using marbellow::geometry::Outline;
using marbellow::geometry::Point;
using marbellow::geometry::triangulate;

// Even-odd test: a ray from p towards larger x flips the flag at each edge it crosses, so an odd
// count means inside. Starting j at the last point includes the closing edge. The strict
// comparison of both ends counts a shared vertex once and skips horizontal edges, which also keeps
// the division away from zero.
bool inside(Point p, const Outline& o) {
    bool in = false;
    for (std::size_t i = 0, j = o.size() - 1; i < o.size(); j = i++) {
        if ((o[i].y > p.y) != (o[j].y > p.y) &&
            p.x < o[j].x + (p.y - o[j].y) * (o[i].x - o[j].x) / (o[i].y - o[j].y)) {
            in = !in;
        }
    }
    return in;
}

Outline circle(double cx, double cy, double r, int n, bool clockwise = false) {
    Outline o;
    for (int i = 0; i < n; ++i) {
        double a = 2 * std::numbers::pi * i / n * (clockwise ? -1 : 1);
        o.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return o;
}

Outline starShape() {
    Outline o;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart alternate between radius 50 and 20, which gives five tips
        // and five concave corners.
        double a = std::numbers::pi * i / 5, r = i % 2 ? 20 : 50;
        o.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return o;
}

struct Case {
    std::string name;
    Outline outline;
    std::vector<Outline> holes;
};

TEST(Triangulate, CoversConcaveOutlinesAndHolesExactly) {
    const Outline square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const std::vector<Case> cases{
        {"convex square", square, {}},
        {"clockwise square", {{0, 0}, {0, 100}, {100, 100}, {100, 0}}, {}},
        {"L shape", {{0, 0}, {60, 0}, {60, 20}, {20, 20}, {20, 80}, {0, 80}}, {}},
        {"comb",
         {{0, 0},
          {90, 0},
          {90, 60},
          {75, 60},
          {75, 15},
          {60, 15},
          {60, 60},
          {45, 60},
          {45, 15},
          {30, 15},
          {30, 60},
          {0, 60}},
         {}},
        {"star", starShape(), {}},
        {"collinear points", {{0, 0}, {50, 0}, {100, 0}, {100, 100}, {50, 100}, {0, 100}}, {}},
        {"square with a hole", square, {{{30, 30}, {70, 30}, {70, 70}, {30, 70}}}},
        {"square with two holes",
         square,
         {{{10, 10}, {40, 10}, {40, 40}, {10, 40}}, {{60, 55}, {90, 55}, {75, 90}}}},
        {"ring", circle(0, 0, 100, 48), {circle(0, 0, 60, 32, true)}},
        {"gear-like rim with holes level with its vertices",
         circle(0, 0, 100, 24),
         {circle(-40, 0, 20, 12), circle(40, 0, 20, 12)}},
        {"concave outline with a hole", starShape(), {circle(0, 0, 10, 16)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto tri = triangulate(c.outline, c.holes);
        ASSERT_EQ(tri.size() % 3, 0u);
        // The sign of the area follows the winding, and the cases mix both, so only magnitudes are
        // combined.
        double expected = std::abs(doubleArea(c.outline));
        for (const auto& h : c.holes) {
            expected -= std::abs(doubleArea(h));
        }
        double sum = 0;
        for (std::size_t i = 0; i < tri.size(); i += 3) {
            Outline t{tri[i], tri[i + 1], tri[i + 2]};
            double a = doubleArea(t);
            EXPECT_GT(a, 1e-9) << "degenerate or clockwise triangle " << i / 3;
            sum += a;
            Point centroid{(t[0].x + t[1].x + t[2].x) / 3, (t[0].y + t[1].y + t[2].y) / 3};
            EXPECT_TRUE(inside(centroid, c.outline));
            for (const auto& h : c.holes) {
                EXPECT_FALSE(inside(centroid, h)) << "triangle " << i / 3 << " fills a hole";
            }
        }
        // Both sides are doubled areas: the square with a 40 by 40 hole expects 20000 - 3200 =
        // 16800. The tolerance scales with the shape.
        EXPECT_NEAR(sum, expected, expected * 1e-9);
    }
}

TEST(Triangulate, TooFewPointsGiveNothing) {
    EXPECT_TRUE(triangulate({}).empty());
    EXPECT_TRUE(triangulate({{0, 0}, {1, 1}}).empty());
    // Three points are enough in number, but on one line they enclose no area.
    EXPECT_TRUE(triangulate({{0, 0}, {1, 1}, {2, 2}}).empty());
}

} // namespace
