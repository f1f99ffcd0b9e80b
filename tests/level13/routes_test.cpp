// Level 13's routes: through the door to the floor exit, along the bonus shelf to the top exit,
// and back to the plunger when the door stays shut, with the checks every level gets.

#include "level13_routes.hpp"
#include "support/route_checks.hpp"

#include <gtest/gtest.h>

namespace level13_test {
namespace {

using namespace marbellow;

TEST(Level13, RoutesAndTheChecksOfEveryLevel) {
    const std::vector<test::Route> routes = {
        {"through the door", kOrdinary, 10, {true, true, false, "14", 3}},
        {"bonus shelf", kBonus, 10, {true, true, true, "14", 3}},
        {"door left shut", kDoorShut, 12, {false, false, false, "", 2}},
        {"back to the plunger, then the door", kFallback, 20, {true, false, false, "14", 3}},
    };
    test::LevelChecks checks;
    checks.sky = {{-0.5, 1.3}, {0.9, 0.9}};
    // The tube's left wall, the track, the exit cup's wall, the ground.
    checks.silhouette = {{-2.57, 0.0}, {-0.9, -0.01}, {1.63, -1.3}, {0.0, -1.6}};
    test::checkLevel("13", routes, checks);
}

} // namespace
} // namespace level13_test
