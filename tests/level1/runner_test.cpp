// Level 1 played through the real loader and level runner: recorded pointer scripts, the progress
// record after the swap, the stop at the missing next level and the goal tip at the exit.

#include "core/level/game.hpp"
#include "core/level/hints.hpp"
#include "support/fixtures.hpp"
#include "support/level_harness.hpp"
#include "support/runner_script.hpp"
#include "utils/pure/error.hpp"

#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace level1_test {
namespace {

using namespace marbellow;

bool flag(LevelHarness& harness, const char* list) {
    return isTrue(harness.record().get(list).asTable().get(1.0));
}

TEST(Level1Runner, RecordedPullsCompleteTheLevelAlongEitherRoute) {
    struct Case {
        const char* name;
        double pull;
        bool bonus;
    };
    for (const Case& c :
         {Case{"ordinary route", kOrdinaryPull, false}, Case{"bonus route", kFullPull, true}}) {
        SCOPED_TRACE(c.name);
        LevelHarness harness;
        defineStandIn(harness);
        harness.start("1");
        play(harness, pullTo(c.pull), 20);
        ASSERT_EQ(title(harness), "2") << "the exit leads on to level 2";
        EXPECT_EQ(harness.count("complete"), 1);
        EXPECT_GE(harness.count("attempt"), 1) << "the ball passes the attempt sensor";
        EXPECT_TRUE(harness.printed("loading level: 2"));
        EXPECT_TRUE(flag(harness, "level_completed"));
        EXPECT_TRUE(flag(harness, "level_optimal"));
        EXPECT_EQ(flag(harness, "level_bonus"), c.bonus);
        EXPECT_TRUE(harness.progressFileExists());
    }
}

TEST(Level1Runner, AMapWithoutTheChainJointsTheLevelNeedsEndsTheGameNamingLevelAndJoint) {
    struct Case {
        const char* from;
        const char* to;
        const char* message;
    };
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
        try {
            harness.start("1");
            play(harness, {}, 4);
            ADD_FAILURE() << "level 1 ran on a map without its joint";
        } catch (const GameError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(Level1Runner, WithoutInputTheLevelNeverCompletes) {
    LevelHarness harness;
    defineStandIn(harness);
    harness.start("1");
    play(harness, {}, 30);
    EXPECT_EQ(title(harness), "1");
    EXPECT_EQ(harness.count("complete"), 0);
    EXPECT_GE(levelTime(harness), 30);
    EXPECT_FALSE(flag(harness, "level_completed"));
}

TEST(Level1Runner, TheExitStopsTheGameWhileLevel2DoesNotExistButKeepsTheResults) {
    LevelHarness harness;
    harness.start("1");
    harness.removeProgressFile();
    try {
        play(harness, pullTo(kOrdinaryPull), 20);
        FAIL() << "the exit should end the game";
    } catch (const GameError& failure) {
        EXPECT_STREQ(failure.what(), "module 'levels.2' not found");
    }
    EXPECT_EQ(harness.count("complete"), 1);
    EXPECT_FALSE(harness.printed("unloading")) << "the finished level is not torn down";
    EXPECT_TRUE(flag(harness, "level_completed"));
    EXPECT_TRUE(flag(harness, "level_optimal"));
    EXPECT_TRUE(harness.progressFileExists());
}

// The goal tip is requested while level 1 is being built, before the runner makes it current.
TEST(Level1Runner, TheGoalTipPointsAtTheExitHoweverTheLevelIsReached) {
    struct Case {
        const char* name;
        void (*reach)(LevelHarness&);
    };
    const Case cases[] = {
        {"first enter", [](LevelHarness& h) { h.start("1"); }},
        {"from the title",
         [](LevelHarness& h) {
             h.start("title");
             h.frames(30);
             Value name("1");
             h.app.state.call("load", {&name, 1});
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
        harness.frames(3);
        ASSERT_EQ(title(harness), "1");
        EXPECT_EQ(harness.runtime.hints->text(), "The goal is to get the ball to the exit");
        const b2Vec2 exit = harness.level().world->getBody(13)->raw()->GetPosition();
        const auto [x, y] = harness.toWindow(exit.x, exit.y);
        const auto inside = balloonPoint(harness);
        EXPECT_TRUE(inside) << "the balloon is drawn";
        if (!inside) {
            continue;
        }
        // Anchored at the exit point and placed above it.
        EXPECT_LT(inside->second, y);
        EXPECT_GT(inside->second, y - 150);
        bool overExit = false;
        for (double up = 0; up < 150 && !overExit; up += 2) {
            overExit = harness.runtime.hints->query(x, y - up);
        }
        EXPECT_TRUE(overExit) << "the balloon spans the exit's x at " << x;
    }
}

} // namespace
} // namespace level1_test

namespace level1_test {
namespace {

unsigned brightness(unsigned rgba) {
    return (rgba & 0xFF) + (rgba >> 8 & 0xFF) + (rgba >> 16 & 0xFF);
}

TEST(Level1Runner, ScreenshotsShowTheSunsetBehindBlackSilhouettes) {
    for (auto [w, h, name] : {std::tuple{1280, 720, "runner-level1-16x9.png"},
                              std::tuple{1024, 768, "runner-level1-4x3.png"}}) {
        SCOPED_TRACE(name);
        LevelHarness harness({w, h});
        harness.start("1");
        play(harness, {}, 3.5);
        const platform::ImageData picture = harness.shoot(kStep);
        harness.savePng(picture, name);
        ASSERT_EQ(picture.width, w);
        const auto at = [&](double x, double y) {
            const auto [px, py] = harness.toWindow(x, y);
            return picture.pixel(static_cast<int>(px), static_cast<int>(py));
        };
        // Sky above the machine and far right, clear of every fixture.
        for (auto [x, y] : {std::pair{1.2, 1.4}, std::pair{-1.0, -0.2}}) {
            EXPECT_GT(brightness(at(x, y)), 150u) << x << ", " << y;
        }
        // Inside fixtures: the tube's left wall, the high shelf, the lower track, the exit cup.
        for (auto [x, y] : {std::pair{-2.27, 0.0}, std::pair{0.0, 0.62}, std::pair{0.1, -0.9},
                            std::pair{2.1, -1.36}}) {
            EXPECT_LT(brightness(at(x, y)), 30u) << x << ", " << y;
        }
    }
}

} // namespace
} // namespace level1_test
