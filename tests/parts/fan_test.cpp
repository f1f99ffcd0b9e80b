#include "support/fixture_level.hpp"

#include <cmath>

namespace parts_test {
namespace {

class FanPart : public FixtureLevel {};

// The fixture's two fans: a solid one turning anticlockwise at 3 rad/s, a decorative one
// clockwise at 1 rad/s, each under a ball dropped from 0.7 m above its hub at x = -1 and 1.
TEST_F(FanPart, TurnsAtItsMotorSpeedFromTheStartAndOnlyTheSolidOneMeetsTheBall) {
    struct Case {
        const char* name;
        double fan, speed, ball, x;
        bool solid;
    };
    const Case cases[] = {{"solid", 1, 3, 55, -1, true}, {"decorative", 24, -1, 56, 1, false}};
    load("fan", list({rec({{"type", "material"}, {"bid", 55}, {"sfx", "ball"}})}));
    step(60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(body(c.fan)->GetAngularVelocity(), c.speed, 0.05) << "turns at its speed";
        const b2Vec2 ball = body(c.ball)->GetPosition();
        if (c.solid) {
            EXPECT_GT(std::abs(ball.x - c.x), 0.3) << "the blades batted the ball aside";
        } else {
            EXPECT_NEAR(ball.x, c.x, 1e-3) << "the ball fell straight through the sails";
            EXPECT_LT(ball.y, -1.1) << "and lies on the floor under them";
        }
    }
}

} // namespace
} // namespace parts_test
