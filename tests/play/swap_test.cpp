/*
 * Checks what a change of level leaves behind: the progress file, the elapsed time, the level the
 * game points to and the console lines. The tests send actions and loads to the state stack and
 * compare the level before and after. Quitting and a failed load are the two cases that must not
 * count as a swap.
 */
#include "core/level/game.hpp"
#include "support/runner_fixture.hpp"

namespace marbellow::test {
namespace {

TEST_F(Runner, EverySwapWritesTheProgressFileAndPublishesTheLevel) {
    harness.start("5");
    harness.frames(3);
    harness.record().get("level_completed").asTable().setKey(Key(5.0), true);
    for (const char* action : {"reset", "next", "prev"}) {
        // Removed in each round, so that finding the file proves this action wrote it.
        harness.removeProgressFile();
        const Level* before = &harness.level();
        call(action);
        EXPECT_TRUE(harness.progressFileExists()) << action;
        // The new level is built before the old one is unloaded, so it cannot reuse the old
        // address.
        EXPECT_NE(&harness.level(), before) << action;
        EXPECT_EQ(harness.runtime.game->lvl, harness.play().level()) << action;
        harness.frames(2);
    }
    // reset stays on 5, next goes to 6 and prev comes back to 5.
    EXPECT_EQ(title(), "5");
}

TEST_F(Runner, ARestartBuildsAFreshLevelFromTheSameDefinition) {
    harness.start("5");
    harness.frames(30);
    const LevelDefPtr def = harness.level().def;
    const double elapsed = harness.record().get("elapsed").asNumber();
    call("reset");
    EXPECT_EQ(harness.level().def, def);
    EXPECT_EQ(time(), 0);
    // Of the 30 frames the first only settles, so 29 steps of 1/60 s, about 0.483 s, are added.
    EXPECT_NEAR(harness.record().get("elapsed").asNumber() - elapsed, 29 * kStep, 1e-9)
        << "the finished attempt's time is recorded";
}

TEST_F(Runner, QuitDestroysTheLevelWithoutRecordingIt) {
    harness.start("5");
    harness.frames(30);
    harness.removeProgressFile();
    const double elapsed = harness.record().get("elapsed").asNumber();
    // A shared pointer here would keep the level alive, and expired() could not become true.
    std::weak_ptr<Level> level = harness.play().level();
    const std::size_t mark = harness.console().size();

    while (harness.app.state.top()) {
        harness.app.state.pop();
    }

    EXPECT_FALSE(harness.progressFileExists());
    EXPECT_EQ(harness.record().get("elapsed").asNumber(), elapsed);
    EXPECT_TRUE(linesAmong(mark, {"flush 5", "unload 5", "unloading"}).empty());
    EXPECT_TRUE(level.expired());
    EXPECT_FALSE(harness.runtime.game->lvl);
    for (const char* event : {"complete", "showTip", "hideTip", "fadeIn"}) {
        EXPECT_EQ(harness.runtime.game->events.count(event), 0u) << event;
    }
}

TEST_F(Runner, AMissingLevelModuleIsAnError) {
    harness.start("5");
    const Level* running = harness.play().level().get();
    Value name("nowhere");
    EXPECT_THROW(harness.app.state.call("load", {&name, 1}), GameError);
    EXPECT_EQ(harness.play().level().get(), running) << "the running level stays current";
}

} // namespace
} // namespace marbellow::test
