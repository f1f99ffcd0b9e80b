// Level 3's routes: the first bin, the bonus track, and the second bin's valley that puts the
// ball back, with the checks every level gets.

#include "level3_routes.hpp"
#include "support/route_checks.hpp"

#include <gtest/gtest.h>

namespace level3_test {
namespace {

using namespace marbellow;

TEST(Level3, RoutesAndTheChecksOfEveryLevel) {
    const std::vector<test::Route> routes = {
        {"ordinary", kOrdinary, 15, {true, true, false, "4", 3}},
        {"bonus", kBonus, 15, {true, true, true, "4", 3}},
        {"resting in the valley", kFallBack, 30, {true, false, false, "4", 3}},
    };
    // The workshop has no sky: its wall is dim everywhere, so only the silhouette is checked.
    test::LevelChecks checks;
    // The tube's wall, the lower track, the bonus track, the exit cup.
    checks.silhouette = {{-2.47, 0.0}, {0.0, -0.82}, {1.0, -0.235}, {1.9, -1.48}};
    test::checkLevel("3", routes, checks);
}

} // namespace
} // namespace level3_test
