// Level 14's routes: the ordinary route, the flip across the gap onto the bonus shelf, the throw
// past the secret exit to the pinball table and a ball that falls back first, with the checks
// every level gets.

#include "level14_routes.hpp"
#include "support/route_checks.hpp"

#include <gtest/gtest.h>

namespace level14_test {
namespace {

using namespace marbellow;

TEST(Level14, RoutesAndTheChecksOfEveryLevel) {
    const std::vector<test::Route> routes = {
        {"ordinary", kOrdinary, 10, {true, true, false, "15", 4}},
        {"bonus", kBonus, 10, {true, true, true, "15", 4}},
        {"secret exit", kSecret, 10, {true, true, false, "pinball", 2}},
        {"fell back, then ordinary", kFellBack, 12, {true, false, false, "15", 4}},
    };
    test::LevelChecks checks;
    checks.pictureAt = 4.5; // once the proverb's balloon by the flipper is down
    checks.sky = {{-1.0, 1.3}, {1.4, 0.9}};
    // The top shelf, the lane's wall, the low track, the ground.
    checks.silhouette = {{-2.0, 0.83}, {0.49, -0.3}, {1.5, -0.15}, {0.0, -1.7}};
    test::checkLevel("14", routes, checks);
}

} // namespace
} // namespace level14_test
