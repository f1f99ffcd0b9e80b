// Level 11's routes: through the door to the exit by the floor, over the door along the bonus
// shelf, back to the plunger when the door stays shut, with the checks every level gets. Its exit
// asks for the hidden level 55.

#include "level11_routes.hpp"
#include "support/route_checks.hpp"

#include <gtest/gtest.h>

namespace level11_test {
namespace {

using namespace marbellow;

TEST(Level11, RoutesAndTheChecksOfEveryLevel) {
    const std::vector<test::Route> routes = {
        {"through the door", kOrdinary, 25, {true, true, false, "55", 3}},
        {"bonus shelf", kBonus, 25, {true, true, true, "55", 3}},
        {"door left shut", kDoorShut, 12, {false, false, false, "", 2}},
        {"back to the plunger, then the bonus shelf", kFallback, 35, {true, false, true, "55", 3}},
    };
    // The workshop has no sky: its wall is dim everywhere, so only the silhouette is checked.
    test::LevelChecks checks;
    // The tube's left wall, the track, the stop by the first wheel, the ground.
    checks.silhouette = {{-2.57, 0.0}, {-0.9, -0.01}, {1.49, 0.0}, {0.0, -1.6}};
    test::checkLevel("11", routes, checks);
}

} // namespace
} // namespace level11_test
