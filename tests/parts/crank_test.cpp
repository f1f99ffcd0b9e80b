#include "defs/options.hpp"
#include "support/fixture_worlds.hpp"
#include "utils/host/b2d/ser.hpp"
#include "utils/host/b2d/world.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace marbellow::b2d {
namespace {

constexpr double pi = std::numbers::pi;

// The crank fixture: wheel 7 on joint 13 at 2 rad/s runs platform 16 along the floor from x 0.9
// and platform 20 up and down from y 0.3, on pins 0.2 m from the centre a quarter turn apart.
TEST(Crank, ThePlatformsRunBackAndForthInOppositionForTwentyTurnsWithoutLocking) {
    World world;
    loadText(world, test::fixtureWorldText("crank.ser"), "lvl/ser/crank.ser");
    const Options defaults;
    const b2Body* wheel = world.getBody(7)->raw();
    const b2Body* along = world.getBody(16)->raw();
    const b2Body* upright = world.getBody(20)->raw();
    double alongMin = 9, alongMax = -9, upMin = 9, upMax = -9;
    double worstOpposition = 0;
    int reversals = 0;
    double lastX = along->GetPosition().x, lastDirection = 0;
    const int steps = static_cast<int>(20 * 2 * pi / 2 * 60);
    for (int n = 0; n < steps; ++n) {
        world.step(1.0 / 60, static_cast<int>(defaults.viterations),
                   static_cast<int>(defaults.piterations));
        const double x = along->GetPosition().x, y = upright->GetPosition().y;
        alongMin = std::min(alongMin, x);
        alongMax = std::max(alongMax, x);
        upMin = std::min(upMin, y);
        upMax = std::max(upMax, y);
        const double direction = x - lastX;
        if (direction * lastDirection < 0) {
            ++reversals;
        }
        if (direction != 0) {
            lastDirection = direction;
        }
        lastX = x;
        // While one comes in, the other goes up.
        worstOpposition = std::max(worstOpposition, std::abs((0.9 - x) - (y - 0.3)));
    }
    EXPECT_NEAR(wheel->GetAngle(), 20 * 2 * pi, 0.2) << "the motor kept its speed";
    EXPECT_NEAR(alongMin, 0.9 - 0.4, 0.03);
    EXPECT_NEAR(alongMax, 0.9, 0.03);
    EXPECT_NEAR(upMin, 0.3, 0.03);
    EXPECT_NEAR(upMax, 0.3 + 0.4, 0.03);
    EXPECT_GE(reversals, 39);
    EXPECT_LT(worstOpposition, 0.08);
}

} // namespace
} // namespace marbellow::b2d
