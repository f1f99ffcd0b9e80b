// Level 16's routes: the ordinary route through the second door, the flip along the bonus route
// and a ball lost to the drain first, with the checks every level gets.

#include "level16_routes.hpp"
#include "support/route_checks.hpp"

#include <gtest/gtest.h>

namespace level16_test {
namespace {

using namespace marbellow;

TEST(Level16, RoutesAndTheChecksOfEveryLevel) {
    const std::vector<test::Route> routes = {
        {"ordinary", kOrdinary, 12, {true, true, false, "17", 3}},
        {"bonus", kFlip, 12, {true, true, true, "17", 3}},
        {"drained, then ordinary", kDrainedFirst, 20, {true, false, false, "17", 3}},
    };
    test::LevelChecks checks;
    checks.sky = {{-2.0, -0.5}, {1.2, -0.4}};
    // The top shelf, the chute's column, the low track, the ordinary exit cup.
    checks.silhouette = {{-2.0, 0.83}, {-0.72, -1.0}, {1.2, -1.23}, {2.2, -1.42}};
    test::checkLevel("16", routes, checks);
}

} // namespace
} // namespace level16_test
