// Level 7's routes: the door opened while the lift is down, and opened too soon first, with the
// checks every level gets.

#include "level7_routes.hpp"
#include "support/route_checks.hpp"

#include <gtest/gtest.h>

namespace level7_test {
namespace {

using namespace marbellow;

TEST(Level7, RoutesAndTheChecksOfEveryLevel) {
    const std::vector<test::Route> routes = {
        {"through the door at the right moment", kThrough, 20, {true, true, false, "8", 3}},
        {"too soon, round the lift, then through",
         kTooSoonThenThrough,
         45,
         {true, false, false, "8", 3}},
    };
    // The workshop has no sky: its wall is dim everywhere, so only the silhouette is checked.
    test::LevelChecks checks;
    // The shaft's left wall, the floor, the exit cup's wall.
    checks.silhouette = {{-2.62, -1.0}, {0.0, -1.64}, {2.73, -1.1}};
    test::checkLevel("7", routes, checks);
}

} // namespace
} // namespace level7_test
