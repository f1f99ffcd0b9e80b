// Level 2's routes: the ordinary and the bonus route of the second plunger, and a fall back to it,
// with the checks every level gets.

#include "level2_routes.hpp"
#include "support/route_checks.hpp"

#include <gtest/gtest.h>

namespace level2_test {
namespace {

using namespace marbellow;

TEST(Level2, RoutesAndTheChecksOfEveryLevel) {
    const std::vector<test::Route> routes = {
        {"ordinary", kOrdinary, 20, {true, true, false, "3", 5}},
        {"bonus", kBonus, 20, {true, true, true, "3", 5}},
        {"falling back onto the second plunger", kFallBack, 25, {true, false, false, "3", 5}},
    };
    // The workshop has no sky: its wall is dim everywhere, so only the silhouette is checked.
    test::LevelChecks checks;
    // The first tube's wall, the top track, the second plunger's tube, the exit cup.
    checks.silhouette = {{-2.57, 0.0}, {0.0, 0.64}, {1.86, -0.6}, {1.35, -1.52}};
    test::checkLevel("2", routes, checks);
}

} // namespace
} // namespace level2_test
