// Level 13's proverb, requested by the real runner each time the ball comes onto the plunger.

#include "level13_routes.hpp"
#include "support/playthrough.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace level13_test {
namespace {

using namespace marbellow;

// Copies the matching events in the order the harness holds them, so index 0 is the first one
// recorded since the last `forget`.
std::vector<LevelHarness::Fired> fired(const LevelHarness& harness, const std::string& name) {
    std::vector<LevelHarness::Fired> found;
    for (const LevelHarness::Fired& f : harness.events()) {
        if (f.name == name) {
            found.push_back(f);
        }
    }
    return found;
}

TEST(Level13Tips, TheProverbPointsAtTheDoorWheelEachTimeTheBallIsBackOnThePlunger) {
    LevelHarness harness({320, 180});
    harness.start("13");
    // The events of starting and loading are forgotten before the script runs, so both requests
    // counted below are made during the script.
    harness.load("13");
    harness.forget();
    playScript(harness, parseInputScript(kDoorShut), 11);
    const std::vector<Value> proverb = {Value(3), Value("level13.hint"), Value(18), Value(0),
                                        Value(0.2)};
    const auto requests = fired(harness, "showTip");
    const auto respawns = fired(harness, "respawn");
    // The counts are asserted, not just expected, because the lines below index both lists.
    ASSERT_EQ(requests.size(), 2u) << "at the start and once the ball is back";
    ASSERT_EQ(respawns.size(), 1u) << "the ball rested against the shut door";
    EXPECT_EQ(requests[0].args, proverb);
    EXPECT_EQ(requests[1].args, proverb);
    EXPECT_LT(requests[0].time, 0.1);
    // The second request may fall on the same step as the respawn, hence "not less than", but has
    // to come within 0.1 s of it.
    EXPECT_GE(requests[1].time, respawns[0].time);
    EXPECT_LT(requests[1].time, respawns[0].time + 0.1);
    // Two requests leave a single entry in the list of tips.
    EXPECT_EQ(harness.tips(), std::vector<std::string>{"Don't judge a book by its cover"});
}

TEST(Level13Tips, NoProverbAlongEitherExitRoute) {
    LevelHarness harness({320, 180});
    harness.defineStandIn("14");
    harness.start("13");
    // Each pass loads level 13 again, as the pass before it ended in level 14, and forgets the
    // earlier events so that the count of one holds for each route by itself.
    for (const char* script : {kOrdinary, kBonus}) {
        SCOPED_TRACE(script);
        harness.load("13");
        harness.forget();
        playScript(harness, parseInputScript(script), 10);
        ASSERT_EQ(harness.title(), "14");
        const auto requests = fired(harness, "showTip");
        ASSERT_EQ(requests.size(), 1u) << "only the one while the ball sat on the plunger";
        EXPECT_LT(requests[0].time, 0.1);
    }
}

} // namespace
} // namespace level13_test
