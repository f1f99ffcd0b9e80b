/*
 * Checks how frame time turns into fixed steps of 1/60 s. The tests feed frames of chosen length
 * and compare the shared step count, the level's time and the pending remainder. The last one
 * completes a level in the middle of a frame to see what a swap does to the steps still waiting.
 */
#include "core/level/game.hpp"
#include "support/runner_fixture.hpp"

namespace marbellow::test {
namespace {

TEST_F(Runner, FramesRunWholeStepsUpToTheCatchUpCap) {
    harness.start("5");
    harness.frame(0.5); // the settle frame
    ASSERT_EQ(time(), 0);
    struct Case {
        double dt;
        int steps;
    };
    // Left-over time carries from frame to frame; beyond ten steps it is dropped.
    for (const Case& c : {Case{0.5, 10}, Case{kStep, 1}, Case{2 * kStep, 2}, Case{kStep / 2, 0},
                          Case{kStep / 2, 1}, Case{1.0, 10}, Case{0, 0}}) {
        // 0.5 s holds 30 steps but only 10 run; the two frames of half a step give 0 and then 1.
        const int before = seen().steps;
        harness.frame(c.dt);
        EXPECT_EQ(seen().steps - before, c.steps) << "frame of " << c.dt << " s";
        EXPECT_LT(harness.play().pending(), kStep);
    }
    // 10 + 1 + 2 + 0 + 1 + 10 + 0 = 24 steps.
    EXPECT_NEAR(time(), 24 * kStep, 1e-9);
}

TEST_F(Runner, TheFirstFrameAfterALoadOnlySettles) {
    harness.start("5");
    EXPECT_FALSE(harness.play().ready());
    const int pumps = harness.portalUpdates();
    // 0.1 s would be six steps; as the next frame adds just one, that time is dropped rather than
    // carried.
    harness.frame(0.1);
    EXPECT_TRUE(harness.play().ready());
    EXPECT_EQ(time(), 0);
    EXPECT_EQ(harness.portalUpdates(), pumps);
    harness.frame(kStep);
    EXPECT_NEAR(time(), kStep, 1e-12);
    EXPECT_EQ(harness.portalUpdates(), pumps + 1);
}

} // namespace
} // namespace marbellow::test

namespace marbellow::test {
namespace {

TEST_F(CompletingRunner, CompleteInTheThirdOfFourStepsSwapsAndStopsTheFourth) {
    harness.start("5");
    harness.frame();
    ASSERT_EQ(seen().steps, 0);
    const std::size_t mark = harness.console().size();
    harness.frame(4 * kStep); // four pending steps: the third completes

    EXPECT_EQ(title(), "6");
    EXPECT_EQ(seen().steps, 3) << "the step after the swap must not run";
    EXPECT_EQ(time(), 0);
    EXPECT_NEAR(harness.play().pending(), kStep, 1e-9) << "the left-over time stays";
    EXPECT_EQ(harness.renderer.lastFrameDrawCalls(), 0) << "the frame of the swap is not drawn";
    EXPECT_EQ(harness.count("complete"), 1);
    EXPECT_TRUE(isTrue(harness.record().get("level_completed").asTable().get(5.0)));
    // The new level is spawned and loaded while the old one still exists; only then is the old one
    // flushed and unloaded.
    EXPECT_EQ(linesAmong(mark, {"loading level: 6", "spawn 6", "load 6", "unloading", "flush 5",
                                "unload 5", "cleaning up"}),
              (std::vector<std::string>{"loading level: 6", "spawn 6", "load 6", "unloading",
                                        "flush 5", "unload 5", "cleaning up"}));

    harness.frame(kStep); // settles the new level
    EXPECT_EQ(time(), 0);
    EXPECT_GT(harness.renderer.lastFrameDrawCalls(), 0);
    // The settling frame's own 1/60 s was not added, or this would come to three steps.
    harness.frame(kStep); // the left-over step and this frame's
    EXPECT_NEAR(time(), 2 * kStep, 1e-9);
}

} // namespace
} // namespace marbellow::test
