/*
 * Drives the level runner through its moves between levels and checks which level results, what is
 * printed and whether time runs. The first test works through a table of cases on one running
 * harness, so it clears the record and developer mode before loading the next case's level. The
 * others cover completing the last level and a scene that ignores restart and pause.
 */
#include "core/level/game.hpp"
#include "defs/options.hpp"
#include "support/runner_fixture.hpp"

namespace marbellow::test {
namespace {

TEST_F(Runner, PrevAndNextFollowTheRecordTheAttemptAndDeveloperMode) {
    struct Case {
        const char* from;
        const char* action;
        std::vector<double> completed; // entries of the record's level_completed
        bool completeNow;
        bool devmode;
        const char* to;
    };
    // Next asks for the current level's completion, in the record or in this attempt: from 5, an
    // entry for 6 does not help. Prev asks for the record entry of the level before, so completing
    // 6 now does not open 5. Developer mode lifts both conditions, but 4 still has nothing before
    // it and "end" nothing after.
    const Case cases[] = {
        {"5", "next", {}, false, false, "5"},   {"5", "next", {5}, false, false, "6"},
        {"5", "next", {}, true, false, "6"},    {"5", "next", {}, false, true, "6"},
        {"5", "next", {6}, false, false, "5"},  {"6", "prev", {5}, false, false, "5"},
        {"5", "prev", {5}, false, false, "5"},  {"5", "prev", {}, false, true, "4"},
        {"end", "next", {}, true, true, "end"}, {"4", "prev", {}, false, true, "4"},
        {"6", "prev", {}, true, false, "6"},
    };
    harness.start("5");
    Table& completed = harness.record().get("level_completed").asTable();
    for (const Case& c : cases) {
        // Wipes what earlier cases completed, which would otherwise open moves that this case
        // expects to be refused.
        for (double n = 1; n <= 57; ++n) {
            completed.setKey(Key(n), false);
        }
        harness.app.op.devmode = false;
        Value from(c.from);
        harness.app.state.call("load", {&from, 1});
        harness.frames(2);
        for (double n : c.completed) {
            completed.setKey(Key(n), true);
        }
        // This marks the running attempt only; the record's entry stays false.
        if (c.completeNow) {
            harness.level().data->set("complete", true);
        }
        harness.app.op.devmode = c.devmode;
        // Taken after the load, so that only output of the move itself is counted.
        const std::size_t mark = harness.console().size();
        call(c.action);
        EXPECT_EQ(title(), c.to) << c.from << " " << c.action;
        if (std::string(c.from) == c.to) {
            EXPECT_EQ(harness.console().size(), mark) << "a refused move prints nothing";
        }
    }
}

TEST_F(Runner, CompleteWithoutANextLevelGoesOnUnderAFreshCurtain) {
    harness.start("end");
    harness.frames(90);
    // The address is kept to show that completing leaves the same level object in place.
    const Level* level = &harness.level();
    ASSERT_EQ(harness.play().curtain(), 0);
    harness.level().event("complete");
    EXPECT_EQ(&harness.level(), level);
    EXPECT_TRUE(isTrue(harness.level().data->get("complete")));
    EXPECT_EQ(harness.play().curtain(), 1);
    // Level time stands still for the first frame after completion and moves again on the second.
    const double before = time();
    harness.frame();
    EXPECT_EQ(time(), before) << "one settle frame";
    harness.frame();
    EXPECT_GT(time(), before);
}

TEST_F(Runner, NopauseIgnoresRestartAndPause) {
    // Stays null until the menu is built. The stored factory shares ownership of the slot, while
    // the pointer in it does not own the screen.
    auto menu = std::make_shared<StubScreen*>(nullptr);
    harness.app.state.define("states.menu", [menu] {
        auto made = std::make_unique<StubScreen>();
        *menu = made.get();
        return made;
    });
    harness.start("scene");
    harness.frames(2);
    const std::size_t mark = harness.console().size();
    for (const char* action : {"reset", "cancel", "pause", "suspend"}) {
        call(action);
    }
    harness.press(0, 0, 3);
    EXPECT_EQ(harness.console().size(), mark);
    EXPECT_EQ(*menu, nullptr);
    EXPECT_TRUE(seen().calls.empty());
    EXPECT_FALSE(harness.play().paused());
}

} // namespace
} // namespace marbellow::test
