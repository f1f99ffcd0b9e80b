// Level 7's routes: the door opened at three moments of its window, mistimed taps across the
// lift's cycle each followed by a tap in a later window, and never opened, with the checks every
// level gets; and what becomes of the ball after each mistimed tap.

#include "level7_routes.hpp"
#include "support/playthrough.hpp"
#include "support/route_checks.hpp"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace level7_test {
namespace {

using namespace marbellow;

std::vector<double> times(const LevelHarness& harness, const std::string& name) {
    std::vector<double> out;
    for (const LevelHarness::Fired& f : harness.events()) {
        if (f.name == name) {
            out.push_back(f.time);
        }
    }
    return out;
}

std::string seconds(double t) {
    std::ostringstream out;
    out << t << " s";
    return out.str();
}

TEST(Level7, RoutesAndTheChecksOfEveryLevel) {
    const Outcome through{true, true, false, "8", 3};
    std::vector<test::Route> routes = {
        {"through the door early in its window", kThroughEarly, 16, through},
        {"through the door in the middle of its window", kThrough, 16, through},
        {"through the door late in its window", kThroughLate, 16, through},
        {"left alone, the ball waits at the closed door", "", 45, {false, false, false, "", 1}},
    };
    for (const Miss& miss : kMisses) {
        routes.push_back(
            {"opened at " + seconds(miss.tap) + ", round the lift, then at " + seconds(miss.retry),
             taps({miss.tap, miss.retry}),
             miss.retry + 6,
             {true, false, false, "8", 3}});
    }
    // The workshop has no sky: its wall is dim everywhere, so only the silhouette is checked.
    test::LevelChecks checks;
    // The shaft's left wall, the floor, the exit cup's wall.
    checks.silhouette = {{-2.62, -1.0}, {0.0, -1.64}, {2.73, -1.1}};
    test::checkLevel("7", routes, checks);
}

TEST(Level7, AMistimedTapDropsTheBallIntoThePitAndItComesBackToWaitAtTheDoor) {
    for (const Miss& miss : kMisses) {
        SCOPED_TRACE(miss.tap);
        LevelHarness harness({320, 180});
        harness.defineStandIn("8");
        harness.trace("7");
        harness.start("7");
        playScript(harness, parseInputScript(taps({miss.tap})), miss.retry);
        const std::vector<double> losses = times(harness, "loss");
        if (losses.size() != 1) {
            ADD_FAILURE() << "the ball crossed body 7 " << losses.size() << " times, not once";
            continue;
        }
        EXPECT_GT(losses[0], miss.tap);
        EXPECT_LT(losses[0], miss.tap + 3) << "the ball takes its time to reach the pit";
        double back = 0;
        for (double t : times(harness, "ready")) {
            back = t > losses[0] && back == 0 ? t : back;
        }
        EXPECT_GT(back, losses[0]) << "the ball never came back to the door";
        EXPECT_LT(back, losses[0] + 8) << "the ball took long to come round";
        EXPECT_TRUE(times(harness, "win").empty());
        EXPECT_EQ(harness.title(), "7");
    }
}

} // namespace
} // namespace level7_test
