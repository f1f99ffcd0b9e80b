// Level 1's routes: the ordinary pull and the full pull along the bonus route, with the checks
// every level gets.

#include "level1_routes.hpp"
#include "support/route_checks.hpp"

#include <gtest/gtest.h>

namespace level1_test {
namespace {

using namespace marbellow;

TEST(Level1, RoutesAndTheChecksOfEveryLevel) {
    const std::vector<test::Route> routes = {
        {"ordinary", kOrdinaryPull, 20, {true, true, false, "2", 3}},
        {"bonus", kFullPull, 20, {true, true, true, "2", 3}},
    };
    test::LevelChecks checks;
    checks.sky = {{1.2, 1.4}, {-1.0, -0.2}};
    // The tube's left wall, the high shelf, the lower track, the exit cup.
    checks.silhouette = {{-2.27, 0.0}, {0.0, 0.62}, {0.1, -0.9}, {2.1, -1.36}};
    test::checkLevel("1", routes, checks);
}

} // namespace
} // namespace level1_test
