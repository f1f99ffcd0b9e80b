// Level 10's routes: through the bumper columns while they are up, clipped by the last one and
// back down past waypoint 1, and thrown back by the first, with the checks every level gets.

#include "level10_routes.hpp"
#include "support/playthrough.hpp"
#include "support/route_checks.hpp"

#include <gtest/gtest.h>
#include <string>

namespace level10_test {
namespace {

using namespace marbellow;

TEST(Level10, RoutesAndTheChecksOfEveryLevel) {
    const std::vector<test::Route> routes = {
        {"through the columns", kThrough, 8, {true, true, false, "11", 3}},
        {"clipped, back to the ramp", kClipped, 15, {false, false, false, "", 1}},
        {"thrown back", kThrownBack, 20, {false, false, false, "", 1}},
    };
    test::LevelChecks checks;
    // The workshop has no sky: its wall is dim everywhere, so only the silhouette is checked.
    // The shelf behind the door, the trough, the wall under the lip, the ground.
    checks.silhouette = {{-2.6, 0.5}, {0.0, -0.97}, {2.17, -1.0}, {0.0, -1.6}};
    test::checkLevel("10", routes, checks);
}

// A completion after the ball fell back from the cat to waypoint 1 is not optimal: the level's
// waypoints count the loss.
TEST(Level10, FallingBackFromTheCatToTheRampCostsTheOptimalResult) {
    LevelHarness harness({320, 180});
    harness.setDrawing(false);
    harness.defineStandIn("11");
    harness.start("10");
    harness.forget();
    playScript(harness, parseInputScript(kClipped), 15);
    ASSERT_EQ(harness.title(), "10");
    EXPECT_EQ(harness.level().data->get("nloss"), Value(1));
    harness.level().event("teleport", 55, 2.45, -0.5, 0);
    harness.runFor(2);
    ASSERT_EQ(harness.title(), "11");
    const LevelHarness::Results results = harness.results("10");
    EXPECT_TRUE(results.completed);
    EXPECT_FALSE(results.optimal);
}

// The level shows no tip: neither at the start nor along its exit route, nor while the ball lies
// in the trough.
TEST(Level10, NoTipIsRequestedAlongAnyRoute) {
    LevelHarness harness({320, 180});
    harness.defineStandIn("11");
    harness.start("10");
    for (const char* script : {kThrough, kThrownBack}) {
        SCOPED_TRACE(script);
        harness.load("10");
        harness.forget();
        playScript(harness, parseInputScript(script), 10);
        for (const LevelHarness::Fired& fired : harness.events()) {
            EXPECT_NE(fired.name, "showTip") << "at " << fired.time;
        }
        EXPECT_EQ(harness.tips(), std::vector<std::string>{});
    }
}

} // namespace
} // namespace level10_test
