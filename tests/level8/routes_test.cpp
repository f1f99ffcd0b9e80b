// Level 8's routes: through the three doors, along the high shelf once its plate is knocked loose,
// and back to the plunger when the ball rests against a shut door, with the checks every level
// gets.

#include "level8_routes.hpp"
#include "support/route_checks.hpp"

#include <gtest/gtest.h>

namespace level8_test {
namespace {

using namespace marbellow;

TEST(Level8, RoutesAndTheChecksOfEveryLevel) {
    const std::vector<test::Route> routes = {
        {"through the three doors", kOrdinary, 30, {true, true, false, "9", 3}},
        {"plate knocked loose, then the high shelf", kBonus, 20, {true, true, true, "9", 3}},
        {"the plate alone", kKnockLoose, 10, {false, false, false, "", 1}},
        {"second door left shut, back to the plunger", kFallback, 56, {true, false, false, "9", 3}},
    };
    test::LevelChecks checks;
    // The workshop has no sky: its wall is dim everywhere, so only the silhouette is checked.
    // The tube's left wall, the top track, the bonus shaft's wall, the ground.
    checks.silhouette = {{-2.67, 0.0}, {-0.5, 0.1}, {2.97, -0.5}, {0.0, -1.5}};
    test::checkLevel("8", routes, checks);
}

} // namespace
} // namespace level8_test
