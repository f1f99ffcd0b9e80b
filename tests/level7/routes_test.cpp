// Level 7's routes: the door opened at three moments while the lift is low, opened too late
// first, and never opened, with the checks every level gets.

#include "level7_routes.hpp"
#include "support/route_checks.hpp"

#include <gtest/gtest.h>

namespace level7_test {
namespace {

using namespace marbellow;

TEST(Level7, RoutesAndTheChecksOfEveryLevel) {
    const std::vector<test::Route> routes = {
        {"through the door early in the lift's low moment",
         kThroughEarly,
         26,
         {true, true, false, "8", 3}},
        {"through the door at the right moment", kThrough, 26, {true, true, false, "8", 3}},
        {"through the door late in the lift's low moment",
         kThroughLate,
         26,
         {true, true, false, "8", 3}},
        {"too late, round the lift, then through",
         kTooLateThenThrough,
         45,
         {true, false, false, "8", 3}},
        {"left alone, the ball waits at the closed door", "", 45, {false, false, false, "", 1}},
    };
    // The workshop has no sky: its wall is dim everywhere, so only the silhouette is checked.
    test::LevelChecks checks;
    // The shaft's left wall, the floor, the exit cup's wall.
    checks.silhouette = {{-2.62, -1.0}, {0.0, -1.64}, {2.73, -1.1}};
    test::checkLevel("7", routes, checks);
}

} // namespace
} // namespace level7_test
