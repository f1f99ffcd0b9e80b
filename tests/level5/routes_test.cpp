// Level 5's routes: the launch into the hook, and a missed launch before it, with the checks every
// level gets.

#include "level5_routes.hpp"
#include "support/route_checks.hpp"

#include <gtest/gtest.h>

namespace level5_test {
namespace {

using namespace marbellow;

TEST(Level5, RoutesAndTheChecksOfEveryLevel) {
    const std::vector<test::Route> routes = {
        {"into the hook", kCatch, 25, {true, true, false, "6", 3}},
        {"a miss falls back, then into the hook", kMissThenCatch, 25, {true, false, false, "6", 3}},
    };
    test::LevelChecks checks;
    // By 6 s the tip has moved up with the hook, clear of the plunger's tube.
    checks.pictureAt = 6;
    checks.sky = {{-2.2, 0.8}, {-1.5, 1.3}};
    // The tube's left wall, the shelf, the exit chute's outer wall, the wheel's hub gear.
    checks.silhouette = {{0.13, -1.2}, {1.5, 0.94}, {2.75, 0.0}, {0.3, 0.78}};
    test::checkLevel("5", routes, checks);
}

} // namespace
} // namespace level5_test
