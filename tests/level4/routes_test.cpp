// Level 4's routes: the full pull straight to the hollow, and the short pull that rolls back from
// the crest before a full one, with the checks every level gets.

#include "level4_routes.hpp"
#include "support/route_checks.hpp"

#include <gtest/gtest.h>

namespace level4_test {
namespace {

using namespace marbellow;

TEST(Level4, RoutesAndTheChecksOfEveryLevel) {
    const std::vector<test::Route> routes = {
        {"full pull", kFullPull, 20, {true, true, false, "5", 3}},
        {"short pull, then full", kHalfPullThenFull, 25, {true, false, false, "5", 3}},
    };
    test::LevelChecks checks;
    checks.sky = {{-1.2, 1.6}, {0.9, 1.4}};
    // The tube's left wall, the crest, the run's foot and the windmill's tower.
    checks.silhouette = {{-2.27, 0.0}, {-0.3, 0.94}, {1.3, 0.14}, {1.9, 0.3}};
    test::checkLevel("4", routes, checks);
}

} // namespace
} // namespace level4_test
