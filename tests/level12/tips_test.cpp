// Level 12's coaching, requested by the real runner as the ball goes: the flipper tip when it
// comes onto the flipper, the goal once it is up the lane, the win at the exit point; once it has
// fallen into the drain the proverb, and from then on the tip to flip just as it arrives, until a
// restart.

#include "core/level/level.hpp"
#include "level12_routes.hpp"
#include "lvl/kit/events.hpp"
#include "support/playthrough.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace level12_test {
namespace {

using namespace marbellow;

struct Request {
    double time;
    std::string key;
    std::vector<Value> args;
};

std::vector<Request> tipRequests(const LevelHarness& harness) {
    std::vector<Request> found;
    for (const LevelHarness::Fired& f : harness.events()) {
        if (f.name == "showTip") {
            found.push_back({f.time, f.args.at(1).asString(), f.args});
        }
    }
    return found;
}

std::vector<std::string> keys(const std::vector<Request>& requests) {
    std::vector<std::string> found;
    for (const Request& r : requests) {
        found.push_back(r.key);
    }
    return found;
}

std::vector<Value> tip(const char* key, double body, double ox, double oy) {
    return {Value(5), Value(key), Value(body), Value(ox), Value(oy)};
}

TEST(Level12Tips, FlipperGoalAndWinAlongTheRouteEachAtItsBody) {
    LevelHarness harness({320, 180});
    harness.defineStandIn("13");
    harness.start("12");
    harness.forget();
    playScript(harness, parseInputScript(flipAt(kFlip)), 9);
    ASSERT_EQ(harness.title(), "13");
    const auto requests = tipRequests(harness);
    ASSERT_EQ(keys(requests),
              (std::vector<std::string>{"level12.flipper", "level12.goal", "level12.win"}));
    EXPECT_EQ(requests[0].args, tip("level12.flipper", 11, 0.4, -0.15));
    EXPECT_EQ(requests[1].args, tip("level12.goal", 30, 0, -0.1));
    EXPECT_EQ(requests[2].args, tip("level12.win", 30, 0, -0.1));
    EXPECT_NEAR(requests[0].time, 2.05, 0.05) << "as the ball comes onto the flipper";
    EXPECT_NEAR(requests[1].time, kFlip + 0.05, 0.05) << "as the flip throws it up the lane";
    // The goal and win tips come while the flipper tip is still up, so only it shows.
    EXPECT_EQ(harness.tips(), std::vector<std::string>{"Tap the flipper to hit the ball"});
}

TEST(Level12Tips, AfterTheDrainTheProverbAndThenThePressTipEveryTimeTheBallReturns) {
    LevelHarness harness({320, 180});
    harness.start("12");
    harness.forget();
    playScript(harness, parseInputScript(kMissed), 12);
    const auto requests = tipRequests(harness);
    // The first arrival and drain, then the second try.
    const std::vector<std::string> expected = {"level12.flipper", "level12.hint", "level12.press",
                                               "level12.hint"};
    ASSERT_EQ(keys(requests), expected);
    EXPECT_TRUE(kit::isSet(harness.level(), "loss"));
    EXPECT_EQ(requests[1].args, tip("level12.hint", 30, 0, -0.1));
    EXPECT_EQ(requests[2].args, tip("level12.press", 11, 0.4, -0.15));
    EXPECT_GT(requests[2].time, 9) << "the second tap at 8 s";
    // The proverb asked for while the flipper tip is still up stays out; the press tip, asked for
    // after that one ran out, shows.
    EXPECT_EQ(harness.tips(),
              (std::vector<std::string>{"Tap the flipper to hit the ball",
                                        "Tap the flipper just as the ball arrives"}));
}

TEST(Level12Tips, ARestartClearsTheLossAndBringsTheFlipperTipBack) {
    LevelHarness harness({320, 180});
    harness.start("12");
    playScript(harness, parseInputScript(kMissed), 5);
    ASSERT_TRUE(kit::isSet(harness.level(), "loss"));
    harness.key("r");
    harness.forget();
    EXPECT_FALSE(kit::isSet(harness.level(), "loss"));
    playScript(harness, parseInputScript(kMissed), 3);
    const auto requests = tipRequests(harness);
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].key, "level12.flipper");
}

} // namespace
} // namespace level12_test
