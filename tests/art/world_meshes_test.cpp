#include "support/mesh_maker_run.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>

namespace {

// Body 1 stands at (1, 1) turned a quarter turn: a 0.2 by 0.1 box, a circle of radius 0.1, a
// sensor box and a box that collides with nothing. Body 2 holds a two-segment chain and an edge
// (1.5 m of chain and 1 m of edge); body 3 is never asked for.
constexpr const char* kWorld = R"(return {{
  {[0]="B", id=1, type="s", x=1, y=1, a=1.5707963267949,
    {[0]="F", type="p", {x=0, y=0}, {x=0.2, y=0}, {x=0.2, y=0.1}, {x=0, y=0.1}},
    {[0]="F", type="c", {[0]="R", 0.1}, {[0]="LP", x=0.5, y=0}},
    {[0]="F", type="p", s=true, {x=0, y=-1}, {x=0.1, y=-1}, {x=0.1, y=-0.9}, {x=0, y=-0.9}},
    {[0]="F", type="p", m=0, {x=-0.1, y=0}, {x=0, y=0}, {x=0, y=0.1}, {x=-0.1, y=0.1}}},
  {[0]="B", id=2, type="s",
    {[0]="F", type="h", {x=-1, y=0}, {x=0, y=0}, {x=0, y=0.5}},
    {[0]="F", type="e", {[0]="V1", x=-2, y=-1}, {[0]="V2", x=-1, y=-1}}},
  {[0]="B", id=3, type="s",
    {[0]="F", type="p", {x=-2.9, y=-2.4}, {x=-2.5, y=-2.4}, {x=-2.5, y=-2}, {x=-2.9, y=-2}}},
}})";

arttest::MadeMesh draw(const std::string& fields) {
    return arttest::makeMesh("return {world = \"w.ser\", " + fields + "}", kWorld);
}

constexpr double kCircle = std::numbers::pi * 100 * 100; // body 1's circle, square thousandths

TEST(WorldMeshes, CoverExactlyTheChosenBodiesFixtures) {
    struct Case {
        const char* fields;
        double width, height, area;
        double x0, y0, x1, y1; // bounding box of the triangles
    };
    const Case cases[] = {
        // Box and circle only; the world is shifted by half the default 6 by 5 box.
        {"bodies = {1}", 6000, 5000, 20000 + kCircle, 3900, 3500, 4100, 4100},
        // With `all` the sensor and the box that collides with nothing are drawn too.
        {"bodies = {1}, all = true", 6000, 5000, 40000 + kCircle, 3900, 3400, 5000, 4100},
        // Chains and edges become strips 20 wide along their segments.
        {"bodies = {1, 2}", 6000, 5000, 70000 + kCircle, 1000, 1490, 4100, 4100},
        // In body 1's own frame the quarter turn is undone; the box is centred on the origin.
        {"bodies = {1}, frame = true, box = {1, 0.8}, origin = {0.2, 0}", 1000, 800,
         20000 + kCircle, 300, 300, 900, 500},
        // Shapes of the source are drawn with the fixtures, in the box's thousandths.
        {R"(bodies = {1}, {"rect", x = 0, y = 0, w = 100, h = 100})", 6000, 5000, 30000 + kCircle,
         0, 0, 4100, 4100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        arttest::MadeMesh d = draw(c.fields);
        ASSERT_EQ(d.status, 0);
        ASSERT_EQ(d.mesh.error, "");
        EXPECT_EQ(d.mesh.width, c.width);
        EXPECT_EQ(d.mesh.height, c.height);
        const auto& p = d.mesh.coords;
        ASSERT_EQ(p.size() % 6, 0u);
        double area = 0;
        double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
        for (std::size_t i = 0; i < p.size(); i += 6) {
            area += std::abs((p[i + 2] - p[i]) * (p[i + 5] - p[i + 1]) -
                             (p[i + 4] - p[i]) * (p[i + 3] - p[i + 1])) /
                    2;
        }
        for (std::size_t i = 0; i < p.size(); i += 2) {
            x0 = std::min(x0, p[i]);
            x1 = std::max(x1, p[i]);
            y0 = std::min(y0, p[i + 1]);
            y1 = std::max(y1, p[i + 1]);
        }
        // The circle is a fine polygon inside the true circle.
        EXPECT_NEAR(area, c.area - 0.002 * kCircle, 0.003 * kCircle);
        // The circle's top and bottom fall between two of its points.
        EXPECT_NEAR(x0, c.x0, 0.5);
        EXPECT_NEAR(y0, c.y0, 0.5);
        EXPECT_NEAR(x1, c.x1, 0.5);
        EXPECT_NEAR(y1, c.y1, 0.5);
    }
}

TEST(WorldMeshes, BadSourcesFailTheBuild) {
    for (const char* fields : {"bodies = {4}", "bodies = {}", "bodies = {1}, box = {6}",
                               "bodies = {1}, box = {0.1, 0.1}"}) {
        SCOPED_TRACE(fields);
        EXPECT_NE(draw(fields).status, 0);
    }
}

} // namespace
