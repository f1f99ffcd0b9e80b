// Level 15's routes: a flip before the ball comes down swings empty; flips at several moments once
// the ball is on the flipper take the ordinary route, a flipper held up before it arrives the bonus
// route, with the checks every level gets.

#include "level15_routes.hpp"
#include "support/route_checks.hpp"

#include <gtest/gtest.h>

namespace level15_test {
namespace {

using namespace marbellow;

TEST(Level15, RoutesAndTheChecksOfEveryLevel) {
    const std::vector<test::Route> routes = {
        {"flip too early", kFlipTooEarly, 30, {false, false, false, "", 2}},
        {"flip as it lands", kFlipAsItLands, 30, {true, true, false, "16", 3}},
        {"flip at rest", kFlipAtRest, 30, {true, true, false, "16", 3}},
        {"flip late", kFlipLate, 34, {true, true, false, "16", 3}},
        {"held early", kHeldEarly, 30, {true, true, true, "16", 3}},
        {"held as it comes", kHeldAsItComes, 30, {true, true, true, "16", 3}},
        {"held too late", kHeldTooLate, 30, {true, true, false, "16", 3}},
    };
    test::LevelChecks checks;
    checks.pictureAt = 6; // once the proverb's balloon has gone
    checks.sky = {{-1.0, 1.2}, {0.8, 1.3}};
    // The foot step's column, the top step's column, the lane's wall, the ground.
    checks.silhouette = {{-2.34, -1.2}, {0.3, -0.6}, {1.83, -0.5}, {0.0, -1.62}};
    test::checkLevel("15", routes, checks);
}

} // namespace
} // namespace level15_test
