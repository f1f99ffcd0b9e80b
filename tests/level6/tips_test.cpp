// Level 6's tip and the sensors on the ball's resting place, through the real level runner.

#include "level6_routes.hpp"
#include "support/playthrough.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace level6_test {
namespace {

using namespace marbellow;

// Checks the tip from both sides: requested while the ball rests on the plunger, and no longer
// requested once it has left for good. The first test plays no input and sorts the logged events
// by name; the second plays the full pull, then steps frame by frame to catch the moment ready
// turns false. Both rely on the harness's event log, which forget() empties.
const char* const kProverb = "Look before you leap";

TEST(Level6Tips, TheBallOnThePlungerIsReadyAtOnceAndGoesBackToItsSpawnEverySixSeconds) {
    LevelHarness harness({320, 180});
    harness.trace("6");
    harness.start("6");
    // Long enough for the respawn at 6 s, too short for a second one at 12 s.
    harness.runFor(6.3);
    EXPECT_EQ(harness.tips(), (std::vector<std::string>{kProverb}));
    std::vector<double> readies, respawns;
    for (const auto& fired : harness.events()) {
        if (fired.name == "ready") {
            readies.push_back(fired.time);
            EXPECT_EQ(fired.args, std::vector<Value>{Value(true)});
        } else if (fired.name == "respawn") {
            respawns.push_back(fired.time);
        } else if (fired.name == "showTip") {
            EXPECT_EQ(fired.args, (std::vector<Value>{Value(0.5), Value("level6.hint"), Value(26),
                                                      Value(0), Value(0.3)}));
        }
    }
    ASSERT_FALSE(readies.empty());
    EXPECT_LT(readies.front(), 0.1) << "at the first contact";
    ASSERT_EQ(respawns.size(), 1u);
    EXPECT_NEAR(respawns.front(), 6, 0.1);
    EXPECT_TRUE(harness.balloonPoint()) << "renewed while the ball waits";
}

TEST(Level6Tips, OnceTheLastLiftClearsReadyNoTipIsRequestedAndTheBalloonRunsOut) {
    LevelHarness harness({320, 180});
    harness.start("6");
    playScript(harness, parseInputScript(kFullPull), 17);
    // Drops the ready events of earlier lifts, so the loop below finds the last one.
    harness.forget();
    double cleared = -1;
    // The 21 s limit ends the loop if ready is never cleared; cleared then stays -1 and the
    // assertion below fails.
    while (cleared < 0 && harness.levelTime() < 21) {
        harness.frame();
        for (const auto& fired : harness.events()) {
            if (fired.name == "ready" && fired.args == std::vector<Value>{Value(false)}) {
                cleared = fired.time;
            }
        }
    }
    ASSERT_GT(cleared, 0) << "the ball reached body 35";
    harness.forget();
    // Just over the balloon's 0.5 s, so even one renewed on the clearing frame has run out.
    harness.runFor(0.55);
    EXPECT_EQ(harness.count("showTip"), 0);
    EXPECT_FALSE(harness.balloonPoint()) << "the last 0.5 s balloon has run out";
}

} // namespace
} // namespace level6_test
