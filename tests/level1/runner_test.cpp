// Level 1 played through the real loader and level runner: the world-file joints it needs, the
// stop at the missing next level and the goal tip at the exit.

#include "core/level/game.hpp"
#include "core/level/hints.hpp"
#include "level1_routes.hpp"
#include "support/fixtures.hpp"
#include "support/playthrough.hpp"
#include "utils/pure/error.hpp"

#include <box2d/box2d.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace level1_test {
namespace {

using namespace marbellow;

// Reads entry 1 of the named list in the record, the entry for level 1; the field must already
// hold a table.
bool flag(LevelHarness& harness, const char* list) {
    return isTrue(harness.record().get(list).asTable().get(1.0));
}

TEST(Level1Runner, AMapWithoutTheChainJointsTheLevelNeedsEndsTheGameNamingLevelAndJoint) {
    struct Case {
        const char* from;
        const char* to;
        const char* message;
    };
    // Each case edits the map's text: the first renames joint 20 so that its id is gone, the
    // others keep the id but change the joint's type. The messages are compared whole, so a change
    // of wording breaks this test.
    const Case cases[] = {
        {"id = 20, type = \"p\"", "id = 98, type = \"p\"",
         "level 1 (lvl/ser/1.ser) has no joint 20"},
        {"id = 21, type = \"p\"", "id = 21, type = \"r\"",
         "level 1 (lvl/ser/1.ser): joint 21 is a revolute joint, not a prismatic joint"},
        {"id = 19, type = \"r\"", "id = 19, type = \"p\", {[0] = \"LA\", x = 1, y = 0}",
         "level 1 (lvl/ser/1.ser): joint 19 is a prismatic joint, not a revolute joint"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        LevelHarness harness;
        harness.addWorld("1.ser", test::shippedMapWith("1.ser", c.from, c.to));
        // Both the start and the first 4 s are inside the try, so the error may come while the
        // level is built or while it runs. Reaching ADD_FAILURE means that nothing was thrown.
        try {
            harness.start("1");
            playScript(harness, {}, 4);
            ADD_FAILURE() << "level 1 ran on a map without its joint";
        } catch (const GameError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(Level1Runner, TheExitGoesOnToLevel2AndKeepsTheResults) {
    LevelHarness harness({320, 180});
    harness.start("1");
    // Removed after the start, so a file found at the end must have been written during the
    // playthrough.
    harness.removeProgressFile();
    playScript(harness, parseInputScript(kOrdinaryPull), 20);
    EXPECT_EQ(harness.title(), "2");
    EXPECT_EQ(harness.count("complete"), 1);
    EXPECT_TRUE(flag(harness, "level_completed"));
    EXPECT_TRUE(flag(harness, "level_optimal"));
    EXPECT_TRUE(harness.progressFileExists());
}

// The goal tip is requested while level 1 is being built, before the runner makes it current.
TEST(Level1Runner, TheGoalTipPointsAtTheExitHoweverTheLevelIsReached) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*reach)(LevelHarness&);
    };
    const Case cases[] = {
        {"first enter", [](LevelHarness& h) { h.start("1"); }},
        {"from the title",
         [](LevelHarness& h) {
             h.start("title");
             h.frames(30);
             h.load("1");
         }},
        {"a restart",
         [](LevelHarness& h) {
             h.start("1");
             h.frames(30);
             h.app.state.call("reset");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelHarness harness;
        c.reach(harness);
        // Every way in gets the same few frames to settle before the title and the tip are read.
        harness.frames(3);
        ASSERT_EQ(harness.title(), "1");
        EXPECT_EQ(harness.runtime.hints->text(), "The goal is to get the ball to the exit");
        const b2Vec2 exit = harness.level().world->getBody(13)->raw()->GetPosition();
        const auto [x, y] = harness.toWindow(exit.x, exit.y);
        const auto inside = harness.balloonPoint();
        EXPECT_TRUE(inside) << "the balloon is drawn";
        // Uses continue rather than an ASSERT so that a missing balloon in one case doesn't stop
        // the remaining cases; the checks below need the point.
        if (!inside) {
            continue;
        }
        // Anchored at the exit point and placed above it.
        EXPECT_LT(inside->second, y);
        EXPECT_GT(inside->second, y - 150);
        // The balloon's sample point may lie to one side of the exit, so this probes straight up
        // from the exit at its own x, every 2 pixels from 0 to 148, and stops at the first hit.
        bool overExit = false;
        for (double up = 0; up < 150 && !overExit; up += 2) {
            overExit = harness.runtime.hints->query(x, y - up);
        }
        EXPECT_TRUE(overExit) << "the balloon spans the exit's x at " << x;
    }
}

} // namespace
} // namespace level1_test
