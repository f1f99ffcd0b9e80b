// Level 4's routes: the full pull straight to the hollow, and the short pull that rolls back from
// the crest before a full one, with the checks every level gets.

#include "level4_routes.hpp"
#include "support/playthrough.hpp"
#include "support/route_checks.hpp"

#include <box2d/box2d.h>
#include <gtest/gtest.h>
#include <string>

namespace level4_test {
namespace {

using namespace marbellow;

TEST(Level4, RoutesAndTheChecksOfEveryLevel) {
    const std::vector<test::Route> routes = {
        {"full pull", kFullPull, 20, {true, true, false, "5", 3}},
        {"short pull, then full", kHalfPullThenFull, 25, {true, false, false, "5", 3}},
    };
    test::LevelChecks checks;
    checks.sky = {{-1.2, 1.6}, {0.9, 1.4}};
    // The tube's left wall, the crest, the run's foot and the windmill's tower.
    checks.silhouette = {{-2.27, 0.0}, {-0.3, 0.94}, {1.3, 0.14}, {1.9, 0.3}};
    test::checkLevel("4", routes, checks);
}

// The level has no pit and no stuck-ball sensor, so every pull short of the full one must bring
// the ball back onto the plunger, where the next pull starts from.
TEST(Level4, EveryShortPullRollsBackOntoThePlunger) {
    LevelHarness harness({320, 180});
    harness.setDrawing(false);
    harness.start("4");
    for (const double to : {-0.66, -0.72, -0.8, -0.86, -0.89}) {
        SCOPED_TRACE("pulled to " + std::to_string(to));
        harness.load("4");
        const std::string script = "1.0 press -2.1 -0.62\n1.1 move -2.1 " + std::to_string(to) +
                                   "\n2.0 release -2.1 " + std::to_string(to) + "\n";
        const Outcome outcome = playScript(harness, parseInputScript(script), 10);
        EXPECT_FALSE(outcome.completed);
        const b2Vec2 ball = harness.level().world->getBody(55)->raw()->GetPosition();
        EXPECT_NEAR(ball.x, -2.1, 0.05) << "in the tube";
        EXPECT_NEAR(ball.y, -0.48, 0.02) << "resting on the plunger's head";
    }
}

} // namespace
} // namespace level4_test
