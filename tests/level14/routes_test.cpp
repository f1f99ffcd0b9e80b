// Level 14's routes: the ordinary route from rest, the throw into the bonus cup and the short throw
// past the secret exit to the pinball table, each flipped at moments across its window, a ball that
// falls back first, one the raised flipper holds at its root and one a flip knocks back along the
// approach, with the checks every level gets.

#include "level14_routes.hpp"
#include "support/route_checks.hpp"

#include <cstdio>
#include <gtest/gtest.h>
#include <vector>

namespace level14_test {
namespace {

using namespace marbellow;

TEST(Level14, RoutesAndTheChecksOfEveryLevel) {
    std::vector<test::Route> routes;
    auto flips = [&](const char* name, const auto& moments, const Outcome& expected) {
        for (const double t : moments) {
            char label[64];
            std::snprintf(label, sizeof label, "%s, flipped at %.2f s", name, t);
            routes.push_back({label, flipAt(t), t + 5, expected});
        }
    };
    flips("ordinary from rest", kOrdinaryFlips, {true, true, false, "15", 4});
    flips("bonus", kBonusFlips, {true, true, true, "15", 4});
    flips("secret exit", kSecretFlips, {true, true, false, "pinball", 2});
    routes.push_back({"fell back, then ordinary", kFellBack, 13, {true, false, false, "15", 4}});
    routes.push_back({"held up, then ordinary", kHeldUp, 14, {true, true, false, "15", 4}});
    routes.push_back(
        {"knocked back, then ordinary", kKnockedBack, 19, {true, true, false, "15", 4}});
    test::LevelChecks checks;
    checks.pictureAt = 5.5; // the ball at rest at the flipper's tip, the proverb's balloon down
    checks.sky = {{-1.0, 1.3}, {1.4, 0.9}};
    // The top shelf, the lane's wall, the low track, the ground.
    checks.silhouette = {{-2.0, 0.83}, {0.49, -0.3}, {1.5, -0.15}, {0.0, -1.7}};
    test::checkLevel("14", routes, checks);
}

} // namespace
} // namespace level14_test
