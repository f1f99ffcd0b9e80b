// Level 14's proverb: a 2 s balloon at the flipper's hit mask, requested each time the ball rolls
// onto the flipper.

#include "core/level/level.hpp"
#include "support/playthrough.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace level14_test {
namespace {

using namespace marbellow;

std::vector<LevelHarness::Fired> fired(const LevelHarness& harness, const std::string& name) {
    std::vector<LevelHarness::Fired> found;
    for (const LevelHarness::Fired& f : harness.events()) {
        if (f.name == name) {
            found.push_back(f);
        }
    }
    return found;
}

TEST(Level14Tips, TheProverbShowsForTwoSecondsEachTimeTheBallComesOntoTheFlipper) {
    LevelHarness harness({640, 360});
    harness.start("14");
    harness.forget();
    playScript(harness, {}, 3.5);
    const auto first = fired(harness, "showTip");
    ASSERT_EQ(first.size(), 1u);
    const std::vector<Value> proverb = {Value(2), Value("level14.hint"), Value(23), Value(0.4),
                                        Value(-0.1)};
    EXPECT_EQ(first[0].args, proverb);
    EXPECT_EQ(harness.tips(), std::vector<std::string>{"Fortune favours the bold"});
    EXPECT_TRUE(harness.balloonPoint());
    playScript(harness, {}, first[0].time + 2.2 - harness.levelTime());
    EXPECT_FALSE(harness.balloonPoint()) << "down after its 2 s";

    // Lost to the drain, the ball rolls back onto the flipper and the proverb comes again.
    harness.level().event("teleport", 55, -0.5, -1.42, 0);
    playScript(harness, {}, 4);
    const auto requests = fired(harness, "showTip");
    const auto respawns = fired(harness, "respawn");
    ASSERT_EQ(respawns.size(), 1u);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].args, proverb);
    EXPECT_GT(requests[1].time, respawns[0].time + 1);
    EXPECT_TRUE(harness.balloonPoint());
}

} // namespace
} // namespace level14_test
