// The opening message and the coaching tips of level 1, shown by the real level runner and hints.

#include "core/level/game.hpp"
#include "core/level/hints.hpp"
#include "level1_routes.hpp"
#include "support/playthrough.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace level1_test {
namespace {

using namespace marbellow;
using Texts = std::vector<std::string>;

const char* const kGoal = "The goal is to get the ball to the exit";
const char* const kPlunger = "Try to move this spring";

TEST(Level1Tips, CoachingTipsFollowThePlungerAndTheIdleTime) {
    struct Case {
        const char* name;
        const char* script;
        double until;
        Texts shown;
    };
    // The end times sit close to the thresholds. A release at 4.9 s makes the press tip due at 4.9
    // + 1.5 = 6.4 s, so running to 6.5 shows it and running to 6.35 does not. In the last row the
    // press lasts 5.7 - 5.5 = 0.2 s, under the 0.25 s limit, and the plunger tip is listed because
    // nothing was pressed at 5 s.
    const std::vector<Case> cases = {
        {"no input: the plunger tip from 5 s on", "", 6, {kGoal, kPlunger}},
        {"dragging part way: drag",
         "4 press -2.1 -0.81\n4.1 move -2.1 -0.9",
         7,
         {kGoal, "Drag all the way down to wind it up"}},
        {"dragging all the way: release",
         "4 press -2.1 -0.81\n4.1 move -2.1 -1.11",
         7,
         {kGoal, "Now, release to launch it!"}},
        {"a short press: the press tip 1.5 s after the release",
         "4.8 press -2.1 -0.81\n4.9 release -2.1 -0.81",
         6.5,
         {kGoal, "Press and drag the spring down"}},
        {"released within 1.5 s: no tip until 1.5 s after",
         "4.8 press -2.1 -0.81\n4.9 release -2.1 -0.81",
         6.35,
         {kGoal}},
        {"a press shorter than 0.25 s: no drag tip",
         "5.5 press -2.1 -0.81\n5.55 move -2.1 -0.9\n5.7 release -2.1 -0.81",
         6,
         {kGoal, kPlunger}},
    };
    // One game for every case: each loads the level afresh.
    LevelHarness harness({320, 180});
    harness.start("1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness.load("1");
        // Clears what the previous case recorded, so that the tips compared below belong to this
        // one.
        harness.forget();
        playScript(harness, parseInputScript(c.script), c.until);
        EXPECT_EQ(harness.tips(), c.shown);
    }
}

TEST(Level1Tips, ThePlungerTipIsRenewedEachTimeItRunsOut) {
    LevelHarness harness({640, 360});
    harness.start("1");
    // With nothing pressed the plunger tip comes at 5 s and lasts 3 s, so 10.5 s falls into its
    // second showing, from about 8 to 11 s.
    playScript(harness, {}, 10.5);
    // The list names the plunger tip once although it is shown twice, so it takes the balloon
    // check below to prove the renewal.
    EXPECT_EQ(harness.tips(), (Texts{kGoal, kPlunger}));
    EXPECT_TRUE(harness.balloonPoint()) << "a second 3 s balloon is up after the first ran out";
}

// The goal tip's place is checked on screen by the runner tests: it is requested while the level
// is built, before the harness sees the runner's events.
TEST(Level1Tips, CoachingTipsPointAtThePlungerBase) {
    struct Case {
        const char* name;
        const char* script;
        std::vector<Value> request;
    };
    // The two requests differ in the text key and in the last number: 0.2 when idle, -0.1 while
    // dragging.
    const Case cases[] = {
        {"idle", "", {Value(3), Value("level1.plunger"), Value(101), Value(0.25), Value(0.2)}},
        {"dragging",
         "4.5 press -2.1 -0.81\n4.6 move -2.1 -0.9",
         {Value(3), Value("level1.drag"), Value(101), Value(0.25), Value(-0.1)}},
    };
    LevelHarness harness({320, 180});
    harness.start("1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness.load("1");
        harness.forget();
        playScript(harness, parseInputScript(c.script), 5.5);
        auto first = std::find_if(harness.events().begin(), harness.events().end(),
                                  [](const LevelHarness::Fired& f) { return f.name == "showTip"; });
        // Ends the test if no tip was requested, as the next check dereferences the iterator.
        ASSERT_NE(first, harness.events().end());
        EXPECT_EQ(first->args, c.request);
    }
}

TEST(Level1Tips, CoachingStopsOnceTheBallPassedBody12AlongEitherRoute) {
    LevelHarness harness({320, 180});
    // Both scripts finish the level, and the title can read "2" only if there is such a level to
    // go to.
    harness.defineStandIn("2");
    harness.start("1");
    for (const char* script : {kOrdinaryPull, kFullPull}) {
        SCOPED_TRACE(script);
        harness.load("1");
        harness.forget();
        playScript(harness, parseInputScript(script), 20);
        ASSERT_EQ(harness.title(), "2");
        const auto& events = harness.events();
        auto fired = std::find_if(events.begin(), events.end(),
                                  [](const LevelHarness::Fired& f) { return f.name == "attempt"; });
        ASSERT_NE(fired, events.end()) << "the ball passed body 12 on its way";
        // Starts at the first attempt event, so tips requested before the ball reached body 12 are
        // not judged.
        for (; fired != events.end(); ++fired) {
            if (fired->name == "showTip") {
                // Argument 1 is the text key, the place "level1.plunger" has in the requests
                // above.
                EXPECT_EQ(fired->args[1], Value("level1.hint"));
            }
        }
    }
}

TEST(Level1Tips, OpeningMessageWithHintsOff) {
    struct Case {
        const char* name;
        bool mobile;
        bool bound;
        Texts shown;
    };
    for (const Case& c :
         {Case{"desktop", false, true, {"Press H for advice"}}, Case{"mobile", true, true, {}},
          Case{"no key bound to hint", false, false, {}}}) {
        SCOPED_TRACE(c.name);
        // A new harness for each case, since the mobile flag and the cleared bindings would carry
        // over into the next.
        LevelHarness harness({320, 180});
        // Hints are switched off before start(), because the opening message is requested while
        // the level is built.
        harness.record().set("hints", false);
        harness.runtime.game->services.mobile = c.mobile;
        if (!c.bound) {
            harness.runtime.bindings.clear();
        }
        harness.start("1");
        // Six seconds run past the 5 s mark at which the plunger tip comes with hints on, so its
        // absence means something.
        playScript(harness, {}, 6);
        EXPECT_EQ(harness.tips(), c.shown) << "no tip while hints are off";
    }
}

} // namespace
} // namespace level1_test
