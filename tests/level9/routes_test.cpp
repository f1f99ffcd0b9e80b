// Level 9's routes: the low track and the high shelf to the exit, and a fall back onto the second
// plunger from a shut door, with the checks every level gets.

#include "level9_routes.hpp"
#include "support/route_checks.hpp"

#include <gtest/gtest.h>

namespace level9_test {
namespace {

using namespace marbellow;

TEST(Level9, RoutesAndTheChecksOfEveryLevel) {
    const std::vector<test::Route> routes = {
        {"low track", kOrdinary, 16, {true, true, false, "10", 3}},
        {"high shelf", kBonus, 16, {true, true, true, "10", 3}},
        {"back onto the second plunger", kFallBack, 20, {true, false, false, "10", 3}},
    };
    // The workshop has no sky: its wall is dim everywhere, so only the silhouette is checked.
    test::LevelChecks checks;
    // The first tube's wall, the high shelf, the low track, the bottom track, the shaft's wall.
    checks.silhouette = {{-2.62, 0.0}, {-0.5, 0.55}, {-0.9, 0.14}, {0.0, -1.1}, {2.87, 0.0}};
    test::checkLevel("9", routes, checks);
}

} // namespace
} // namespace level9_test
