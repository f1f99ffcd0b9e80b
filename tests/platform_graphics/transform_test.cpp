#include "platform/graphics/transform.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace platform {
namespace {

constexpr double pi = std::numbers::pi;

void expectPoint(Vec2 got, double x, double y) {
    EXPECT_NEAR(got.x, x, 1e-9);
    EXPECT_NEAR(got.y, y, 1e-9);
}

TEST(Transform, PlacementPutsTheOriginPointAtThePosition) {
    // Image centre (32, 16) at (5, 7), a quarter turn, scale 2 by 3.
    Transform t = Transform::placement(5, 7, pi / 2, 2, 3, 32, 16);
    expectPoint(t.apply(32, 16), 5, 7);
    // One pixel right of the origin: scaled by 2, turned onto +y.
    expectPoint(t.apply(33, 16), 5, 9);
    expectPoint(t.apply(32, 17), 2, 7);
    // Shear before the origin shift: (ox + 1, oy + 1) with kx 1 moves x by the y offset.
    Transform sheared = Transform::placement(0, 0, 0, 1, 1, 10, 10, 1, 0);
    expectPoint(sheared.apply(10, 11), 1, 1);
    expectPoint(sheared.apply(11, 10), 1, 0);
}

TEST(Transform, AppendedStepsActInTheTransformsOwnFrame) {
    // A node at (1, 1) with scale 3: a translation by (0.1, 0) appended moves the drawing 0.3.
    Transform node = Transform::translation(1, 1) * Transform::scaling(3, 3);
    node.translate(0.1, 0);
    expectPoint(node.apply(0, 0), 1.3, 1);
    // With a quarter turn a +x step moves along +y.
    Transform turned = Transform::rotation(pi / 2);
    turned.translate(1, 0);
    expectPoint(turned.apply(0, 0), 0, 1);
    // Rebuilt step by step equals the placement.
    Transform steps;
    steps.translate(4, 5).rotate(0.3).scale(2, 0.5).shear(0.2, 0.1).translate(-1, -2);
    Transform placed = Transform::placement(4, 5, 0.3, 2, 0.5, 1, 2, 0.2, 0.1);
    for (double v : {steps.a - placed.a, steps.b - placed.b, steps.c - placed.c, steps.d - placed.d,
                     steps.e - placed.e, steps.f - placed.f}) {
        EXPECT_NEAR(v, 0, 1e-12);
    }
}

TEST(Transform, InverseUndoesAndSingularHasNone) {
    Transform t = Transform::placement(3, -2, 1.1, 0.5, 4, 7, 8, 0.3, 0);
    auto inverse = t.inverse();
    ASSERT_TRUE(inverse);
    Vec2 p = t.apply(12.5, -3);
    expectPoint(inverse->apply(p.x, p.y), 12.5, -3);
    EXPECT_FALSE(Transform::scaling(0, 1).inverse());
}

TEST(Transform, BlendModeNames) {
    EXPECT_EQ(blendModeFromName("alpha"), BlendMode::alpha);
    EXPECT_EQ(blendModeFromName("add"), BlendMode::add);
    EXPECT_FALSE(blendModeFromName("multiply"));
    EXPECT_FALSE(blendModeFromName(""));
}

} // namespace
} // namespace platform
