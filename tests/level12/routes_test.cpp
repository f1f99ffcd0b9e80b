// Level 12's routes: a flip at the early end, the middle and the late end of the window to the
// exit, a missed flip into the drain, flips too early and too late that fall back, with the
// checks every level gets.

#include "level12_routes.hpp"
#include "support/route_checks.hpp"

#include <gtest/gtest.h>

namespace level12_test {
namespace {

using namespace marbellow;

TEST(Level12, RoutesAndTheChecksOfEveryLevel) {
    const std::vector<test::Route> routes = {
        {"no flip: into the drain", kMissed, 12, {false, false, false, "", 1}},
        {"flip at the window's early end", flipAt(kEarlyFlip), 9, {true, true, false, "13", 3}},
        {"flip in the window's middle", flipAt(kFlip), 9, {true, true, false, "13", 3}},
        {"flip at the window's late end", flipAt(kLateFlip), 9, {true, true, false, "13", 3}},
        {"too early, too weak, then in time", kFallback, 18, {true, false, false, "13", 3}},
    };
    test::LevelChecks checks;
    checks.sky = {{-0.9, 1.3}, {1.8, 1.25}};
    // The columns under the door wheel and the top shelf, the drain's right wall, the ground.
    checks.silhouette = {{-2.05, -1.0}, {-1.2, -0.5}, {0.99, -1.0}, {0.0, -1.6}};
    test::checkLevel("12", routes, checks);
}

} // namespace
} // namespace level12_test
