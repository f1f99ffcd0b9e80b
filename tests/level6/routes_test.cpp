// Level 6's routes: the full pull up the stairs, and a short pull falling back before it, with the
// checks every level gets.

#include "level6_routes.hpp"
#include "support/route_checks.hpp"

#include <gtest/gtest.h>

namespace level6_test {
namespace {

using namespace marbellow;

TEST(Level6, RoutesAndTheChecksOfEveryLevel) {
    const std::vector<test::Route> routes = {
        {"up the stairs", kFullPull, 30, {true, true, false, "7", 5}},
        {"a short pull falls back, then up the stairs",
         kShortThenFullPull,
         40,
         {true, false, false, "7", 5}},
    };
    test::LevelChecks checks;
    checks.sky = {{-1.0, 1.2}, {2.2, 0.6}};
    // The tube's left wall, the foot step, the top step, the exit cup's wall.
    checks.silhouette = {{-2.57, -1.0}, {-1.47, -1.0}, {1.83, 0.0}, {2.77, -1.1}};
    test::checkLevel("6", routes, checks);
}

} // namespace
} // namespace level6_test
