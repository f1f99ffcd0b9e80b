// The opening message and the coaching tips of level 1, shown by the real level runner and hints.

#include "core/level/game.hpp"
#include "core/level/hints.hpp"
#include "support/runner_script.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace level1_test {
namespace {

using Texts = std::vector<std::string>;

const char* const kGoal = "The goal is to get the ball to the exit";
const char* const kPlunger = "Try to move this spring";

TEST(Level1Tips, CoachingTipsFollowThePlungerAndTheIdleTime) {
    struct Case {
        const char* name;
        std::vector<Pointer> script;
        double until;
        Texts shown;
    };
    const double x = kHeadX, y = kHeadY;
    const std::vector<Case> cases = {
        {"no input: the plunger tip from 5 s on", {}, 6, {kGoal, kPlunger}},
        {"dragging part way: drag",
         {{Pointer::press, 4, x, y}, {Pointer::move, 4.1, x, -0.9}},
         7,
         {kGoal, "Drag all the way down to wind it up"}},
        {"dragging all the way: release",
         {{Pointer::press, 4, x, y}, {Pointer::move, 4.1, x, -1.11}},
         7,
         {kGoal, "Now, release to launch it!"}},
        {"a short press: the press tip 1.5 s after the release",
         {{Pointer::press, 4.8, x, y}, {Pointer::release, 4.9, x, y}},
         6.5,
         {kGoal, "Press and drag the spring down"}},
        {"released within 1.5 s: no tip until 1.5 s after",
         {{Pointer::press, 4.8, x, y}, {Pointer::release, 4.9, x, y}},
         6.35,
         {kGoal}},
        {"a press shorter than 0.25 s: no drag tip",
         {{Pointer::press, 5.5, x, y},
          {Pointer::move, 5.55, x, -0.9},
          {Pointer::release, 5.7, x, y}},
         6,
         {kGoal, kPlunger}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelHarness harness;
        harness.start("1");
        play(harness, c.script, c.until);
        EXPECT_EQ(harness.tips(), c.shown);
    }
}

TEST(Level1Tips, ThePlungerTipIsRenewedEachTimeItRunsOut) {
    LevelHarness harness;
    harness.start("1");
    play(harness, {}, 10.5);
    EXPECT_EQ(harness.tips(), (Texts{kGoal, kPlunger}));
    EXPECT_TRUE(balloonPoint(harness)) << "a second 3 s balloon is up after the first ran out";
}

// The goal tip's place is checked on screen by the runner tests: it is requested while the level
// is built, before the harness sees the runner's events.
TEST(Level1Tips, CoachingTipsPointAtThePlungerBase) {
    struct Case {
        const char* name;
        std::vector<Pointer> script;
        std::vector<Value> request;
    };
    const Case cases[] = {
        {"idle", {}, {Value(3), Value("level1.plunger"), Value(101), Value(0.25), Value(0.2)}},
        {"dragging",
         {{Pointer::press, 4.5, kHeadX, kHeadY}, {Pointer::move, 4.6, kHeadX, -0.9}},
         {Value(3), Value("level1.drag"), Value(101), Value(0.25), Value(-0.1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelHarness harness;
        harness.start("1");
        play(harness, c.script, 5.5);
        auto first = std::find_if(harness.events().begin(), harness.events().end(),
                                  [](const LevelHarness::Fired& f) { return f.name == "showTip"; });
        ASSERT_NE(first, harness.events().end());
        EXPECT_EQ(first->args, c.request);
    }
}

TEST(Level1Tips, CoachingStopsOnceTheBallPassedBody12AlongEitherRoute) {
    for (double pull : {kOrdinaryPull, kFullPull}) {
        SCOPED_TRACE(pull);
        LevelHarness harness;
        defineStandIn(harness);
        harness.start("1");
        play(harness, pullTo(pull), 20);
        ASSERT_EQ(title(harness), "2");
        const auto& events = harness.events();
        auto fired = std::find_if(events.begin(), events.end(),
                                  [](const LevelHarness::Fired& f) { return f.name == "attempt"; });
        ASSERT_NE(fired, events.end()) << "the ball passed body 12 on its way";
        for (; fired != events.end(); ++fired) {
            if (fired->name == "showTip") {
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
        LevelHarness harness;
        harness.record().set("hints", false);
        harness.runtime.game->services.mobile = c.mobile;
        if (!c.bound) {
            harness.runtime.bindings.clear();
        }
        harness.start("1");
        play(harness, {}, 6);
        EXPECT_EQ(harness.tips(), c.shown) << "no tip while hints are off";
    }
}

} // namespace
} // namespace level1_test
