// Level 5 played through the real level runner: the pit under the wheel and the funnel's stuck
// sensor send the ball back onto the plunger.

#include "level5_routes.hpp"
#include "support/playthrough.hpp"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

namespace level5_test {
namespace {

using namespace marbellow;

constexpr double kBall = 55;

b2Vec2 ball(LevelHarness& harness) {
    return harness.level().world->getBody(kBall)->raw()->GetPosition();
}

TEST(Level5Play, ABallOffTheHooksRimLandsInThePitAndIsBackOnThePlungerAtOnce) {
    LevelHarness harness({320, 180});
    harness.start("5");
    const b2Vec2 spawn = ball(harness);
    playScript(harness, parseInputScript(kRim), 15);
    ASSERT_EQ(harness.count("respawn"), 1);
    for (const auto& fired : harness.events()) {
        if (fired.name == "respawn") {
            EXPECT_NEAR(fired.time, 13.4, 0.3) << "the pit at once, not the funnel after 6 s";
        }
    }
    EXPECT_NEAR(ball(harness).x, spawn.x, 0.02);
    EXPECT_LT(ball(harness).y, spawn.y + 0.02) << "on the plunger again";
}

TEST(Level5Play, ABallRestingOnTheFunnelGoesBackAfterSixSeconds) {
    LevelHarness harness({320, 180});
    harness.start("5");
    b2Body* body = harness.level().world->getBody(kBall)->raw();
    // Over the funnel's left slope, held still there, with the hook out of the way.
    harness.level().world->getBody(56)->raw()->SetEnabled(false);
    body->SetTransform({-0.05f, -0.43f}, 0);
    body->SetGravityScale(0);
    body->SetLinearVelocity({0, 0});
    body->SetAwake(true);
    harness.forget();
    harness.runFor(5.8);
    EXPECT_EQ(harness.count("respawn"), 0);
    harness.runFor(0.4);
    EXPECT_EQ(harness.count("respawn"), 1);
}

} // namespace
} // namespace level5_test
