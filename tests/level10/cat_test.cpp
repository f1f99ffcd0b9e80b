// Level 10's cat: surprised when the ball reaches body 64, for one pass of its animation forward
// and one back as the animation's own frame-time clock counts them, then idle again.

#include "core/level/level.hpp"
#include "level10_routes.hpp"
#include "obj/visual/animation.hpp"
#include "support/playthrough.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace level10_test {
namespace {

using namespace marbellow;

// One pass of the surprise forward and one back: five frames of 4/60 s and the last of 30/60 s.
constexpr int kSurpriseFrames = 100;

obj::Animation& animation(LevelHarness& harness, const char* name) {
    auto* found = dynamic_cast<obj::Animation*>(harness.level().object(Value(name)));
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

bool visible(LevelHarness& harness, const char* name) {
    return animation(harness, name).sprite->getVisible();
}

bool onFirstFrame(LevelHarness& harness, const char* name) {
    obj::Animation& a = animation(harness, name);
    return a.sprite->getGraphic() == a.frames.front().mesh;
}

bool surprised(LevelHarness& harness) {
    return isTrue(harness.level().data->get("attempt"));
}

// The ball put at rest on body 64's sensor; the trigger sees it in the next step.
void dropOnto64(LevelHarness& harness) {
    harness.level().event("teleport", 55, 1.15, -0.7, 0);
    harness.frame();
}

void backToTheShelf(LevelHarness& harness) {
    harness.level().event("teleport", 55, -2.22, 0.45, 0);
    harness.frame();
}

TEST(Level10Cat, Body64SurprisesTheCatForTwoPassesOfItsAnimation) {
    LevelHarness harness({320, 180});
    harness.start("10");
    harness.runFor(0.5);
    EXPECT_TRUE(visible(harness, "cat"));
    EXPECT_FALSE(visible(harness, "catsurprised"));
    EXPECT_FALSE(surprised(harness));

    dropOnto64(harness);
    backToTheShelf(harness);
    EXPECT_TRUE(surprised(harness));
    EXPECT_FALSE(visible(harness, "cat"));
    EXPECT_TRUE(visible(harness, "catsurprised"));
    EXPECT_DOUBLE_EQ(animation(harness, "catsurprised").total, 50.0 / 60);

    harness.frames(kSurpriseFrames - 4);
    EXPECT_TRUE(surprised(harness)) << "still within its second pass";
    EXPECT_TRUE(visible(harness, "catsurprised"));
    harness.frames(4);
    EXPECT_FALSE(surprised(harness));
    EXPECT_TRUE(harness.level().data->get("attempt").isNil());
    EXPECT_TRUE(visible(harness, "cat"));
    EXPECT_FALSE(visible(harness, "catsurprised"));
    EXPECT_TRUE(onFirstFrame(harness, "cat")) << "the idle cat starts its dance again";
}

// Undrawn, the animation's clock stands still, so the surprise outlasts 100/60 s of play and
// ends only once that much frame time has been drawn.
TEST(Level10Cat, TheSurpriseEndsByTheAnimationsClockNotByTheLevelsTime) {
    LevelHarness harness({320, 180});
    harness.start("10");
    harness.runFor(0.5);
    dropOnto64(harness);
    backToTheShelf(harness);
    ASSERT_TRUE(surprised(harness));
    harness.setDrawing(false);
    harness.runFor(3);
    EXPECT_TRUE(surprised(harness)) << "no frame time has passed for the animation";
    harness.setDrawing(true);
    harness.frames(kSurpriseFrames + 2);
    EXPECT_FALSE(surprised(harness));
    EXPECT_TRUE(visible(harness, "cat"));
}

TEST(Level10Cat, AContactDuringTheSurpriseChangesNothingAndTheNextOneAfterItSurprisesAgain) {
    LevelHarness harness({320, 180});
    harness.start("10");
    harness.runFor(0.5);
    dropOnto64(harness);
    backToTheShelf(harness);
    harness.frames(30);
    const double into = animation(harness, "catsurprised").time;
    ASSERT_GT(into, 0.4);

    dropOnto64(harness);
    backToTheShelf(harness);
    EXPECT_TRUE(surprised(harness));
    EXPECT_GT(animation(harness, "catsurprised").time, into) << "not rewound";
    EXPECT_FALSE(visible(harness, "cat"));

    harness.frames(kSurpriseFrames);
    ASSERT_FALSE(surprised(harness));
    dropOnto64(harness);
    EXPECT_TRUE(surprised(harness));
    EXPECT_TRUE(visible(harness, "catsurprised"));
    EXPECT_TRUE(onFirstFrame(harness, "catsurprised"));
    EXPECT_LT(animation(harness, "catsurprised").time, 1.5 / 60) << "its clock started again";
}

// Along the exit route the ball passes body 64 once on its way up to the lip: the cat starts then,
// and its surprise is still playing when the level is left.
TEST(Level10Cat, TheBallGettingThroughTheColumnsSurprisesTheCatOnce) {
    LevelHarness harness({320, 180});
    harness.defineStandIn("11");
    harness.start("10");
    harness.forget();
    playScript(harness, parseInputScript(kThrough), 5.6);
    ASSERT_EQ(harness.title(), "10");
    std::vector<double> attempts;
    for (const LevelHarness::Fired& fired : harness.events()) {
        if (fired.name == "attempt") {
            attempts.push_back(fired.time);
        }
    }
    ASSERT_EQ(attempts.size(), 1u);
    EXPECT_GT(attempts.front(), 4) << "a second after the door opened at 2.9 s";
    EXPECT_TRUE(surprised(harness));
    EXPECT_TRUE(visible(harness, "catsurprised"));
    EXPECT_FALSE(visible(harness, "cat"));
}

TEST(Level10Cat, ARestartBringsTheIdleCatBack) {
    LevelHarness harness({320, 180});
    harness.start("10");
    harness.runFor(0.5);
    dropOnto64(harness);
    ASSERT_TRUE(surprised(harness));
    harness.key("r");
    harness.runFor(1);
    EXPECT_FALSE(surprised(harness));
    EXPECT_TRUE(visible(harness, "cat"));
    EXPECT_FALSE(visible(harness, "catsurprised"));
}

} // namespace
} // namespace level10_test
