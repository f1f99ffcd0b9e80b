/*
 * Lets one ball fall onto a bumper and another onto a plain post, and compares the speed at which
 * each leaves with the speed at which it came. Both are followed in the same run through their
 * vertical velocity.
 */
#include "support/fixture_level.hpp"

#include <algorithm>
#include <cmath>

namespace parts_test {
namespace {

class BumperPart : public FixtureLevel {
  protected:
    void SetUp() override {
        load("bumper", list({rec({{"type", "material"}, {"bid", 55}, {"sfx", "ball"}})}));
    }
};

TEST_F(BumperPart, TheBallLeavesTheBumperAsFastAsItCameWhereAPlainPostStopsIt) {
    struct Drop {
        const char* onto;
        double ball;
        double impact = 0, rebound = 0;
    };
    Drop drops[] = {{"bumper", 55}, {"plain post", 56}};
    for (int n = 0; n < 120; ++n) {
        step();
        for (Drop& d : drops) {
            const double vy = body(d.ball)->GetLinearVelocity().y;
            // The first upward velocity is the rebound and closes the entry, so later bounces
            // change nothing. Until then the fastest fall is kept as the impact.
            if (d.rebound == 0 && vy > 0) {
                d.rebound = vy;
            } else if (d.rebound == 0) {
                d.impact = std::max(d.impact, -vy);
            }
        }
    }
    for (const Drop& d : drops) {
        SCOPED_TRACE(d.onto);
        // Both fall 0.58 m onto the top of their disc.
        EXPECT_NEAR(d.impact, std::sqrt(2 * 9.8 * 0.58), 0.2);
        EXPECT_GT(d.rebound, 0);
    }
    // For an impact of 3.37 m/s the bumper's ball has to leave faster than 3.03, the other slower
    // than 0.51.
    EXPECT_GT(drops[0].rebound, 0.9 * drops[0].impact) << "restitution 1";
    EXPECT_LT(drops[1].rebound, 0.15 * drops[1].impact) << "the ball's own restitution";
}

} // namespace
} // namespace parts_test
