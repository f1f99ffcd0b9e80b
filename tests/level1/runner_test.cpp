// Level 1 played through the real loader and level runner: recorded pointer scripts, the progress
// record after the swap, and the stop at the missing next level.

#include "core/level/game.hpp"
#include "support/fixtures.hpp"
#include "support/level_harness.hpp"
#include "utils/pure/error.hpp"

#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace level1_test {
namespace {

using namespace marbellow;

constexpr double kStep = 1.0 / 60;
constexpr double kHeadX = -2.1, kHeadY = -0.81;

struct Pointer {
    enum Kind { press, move, release } kind;
    double t, x, y; // level time, scene metres
};

// Press the head at 3.5 s, drag it down to `y` over a few frames, let go at 5 s.
std::vector<Pointer> pullTo(double y) {
    return {{Pointer::press, 3.5, kHeadX, kHeadY},
            {Pointer::move, 3.6, kHeadX, (kHeadY + y) / 2},
            {Pointer::move, 3.7, kHeadX, y},
            {Pointer::release, 5.0, kHeadX, y}};
}

// A one-body stand-in for the next level, so that the swap after level 1's exit completes.
constexpr const char* kFlat = R"(return {
  {
    {[0] = "G", x = 0, y = -9.8},
    {[0] = "B", id = 55, type = "s", x = 0, y = 0, {[0] = "F", type = "c", {[0] = "R", 0.1}}},
  },
})";

void defineStandIn(LevelHarness& harness) {
    harness.addWorld("flat.ser", kFlat);
    harness.runtime.levels.define("2", [] {
        auto def = std::make_shared<LevelDef>();
        def->data = Table::make();
        def->data->set("title", "2");
        def->data->set("map", "flat.ser");
        def->data->set("ball", 55);
        def->obj = Table::make();
        def->obj->set("type", "material");
        def->obj->set("bid", 55);
        def->obj->set("sfx", "ball");
        return def;
    });
}

double levelTime(LevelHarness& harness) {
    const Value& t = harness.level().data->get("time");
    return t.isNumber() ? t.asNumber() : 0;
}

std::string title(LevelHarness& harness) {
    return harness.level().data->get("title").asString();
}

// Frames of 1/60 s until the level is no longer "1" or the level time passes `until`, playing
// the script's pointer actions as their times come.
void play(LevelHarness& harness, const std::vector<Pointer>& script, double until) {
    std::size_t next = 0;
    for (int i = 0; i < static_cast<int>(until / kStep) + 10 && title(harness) == "1"; ++i) {
        const double t = levelTime(harness);
        if (t >= until) {
            return;
        }
        while (next < script.size() && script[next].t <= t) {
            const Pointer& p = script[next++];
            switch (p.kind) {
            case Pointer::press:
                harness.press(p.x, p.y);
                break;
            case Pointer::move:
                harness.move(p.x, p.y);
                break;
            case Pointer::release:
                harness.release(p.x, p.y);
                break;
            }
        }
        harness.frame(kStep);
    }
}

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
         {Case{"ordinary route", -0.98, false}, Case{"bonus route at full pull", -1.11, true}}) {
        SCOPED_TRACE(c.name);
        LevelHarness harness;
        defineStandIn(harness);
        harness.start("1");
        play(harness, pullTo(c.pull), 20);
        ASSERT_EQ(title(harness), "2") << "the exit leads on to level 2";
        EXPECT_EQ(harness.count("complete"), 1);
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

TEST(Level1Runner, TheExitStopsTheGameWhileLevel2DoesNotExist) {
    LevelHarness harness;
    harness.start("1");
    try {
        play(harness, pullTo(-0.98), 20);
        FAIL() << "the exit should end the game";
    } catch (const GameError& failure) {
        EXPECT_STREQ(failure.what(), "module 'levels.2' not found");
    }
    EXPECT_EQ(harness.count("complete"), 1);
    // The new level is looked up before the old one is flushed: nothing was recorded.
    EXPECT_FALSE(harness.printed("unloading"));
    EXPECT_FALSE(flag(harness, "level_completed"));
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
