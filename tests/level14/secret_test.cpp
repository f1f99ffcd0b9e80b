// Level 14's secret exit: the ball on body 17 rewrites `nextlevel` to the pinball table for the
// rest of the attempt, whatever happens to the ball; a restart brings level 15 back.

#include "core/level/level.hpp"
#include "level14_routes.hpp"
#include "lvl/kit/events.hpp"
#include "support/playthrough.hpp"

#include <gtest/gtest.h>

namespace level14_test {
namespace {

using namespace marbellow;

// A point inside the drain under the flipper's pivot.
constexpr double kDrainX = -0.5;
constexpr double kDrainY = -1.42;

// The record's lists are indexed by the level's number, 14.0, although the level is started by the
// string "14". An entry that was never set reads as false.
bool flag(const LevelHarness& harness, const char* list) {
    return isTrue(harness.record().get(list).asTable().get(14.0));
}

// The level is fetched from the harness at each call, so after a restart the value comes from the
// level then current.
const Value& data(const LevelHarness& harness, std::string_view key) {
    return harness.level().data->get(key);
}

// The script stops at 5.4 s, after the ball has passed the secret exit at about 5.2 s and before
// it lands at about 5.7 s. That leaves level 14 loaded, so its rewritten `nextlevel` can be read
// before the change of level.
TEST(Level14Secret, TheExitLeadsToThePinballTableAndSavesTheResultsUnder14) {
    LevelHarness harness({320, 180});
    harness.setDrawing(false);
    harness.defineStandIn("pinball");
    harness.start("14");
    // With the file removed first, finding it at the end shows that this run wrote it.
    harness.removeProgressFile();
    playScript(harness, parseInputScript(kSecret), kPastTheSecretExit);
    ASSERT_EQ(harness.count("special"), 1);
    EXPECT_EQ(data(harness, kit::key::nextlevel), Value("pinball"));
    EXPECT_TRUE(isTrue(data(harness, kit::key::noreturn))) << "on the same step as `special`";

    // An empty script just lets time pass: 5 s covers the landing and the 1 s delay on the
    // `complete` trigger.
    playScript(harness, {}, 5);
    EXPECT_EQ(harness.title(), "pinball");
    EXPECT_TRUE(harness.printed("loading level: pinball"));
    EXPECT_EQ(harness.count("complete"), 1);
    EXPECT_TRUE(flag(harness, "level_completed"));
    EXPECT_TRUE(flag(harness, "level_optimal"));
    EXPECT_FALSE(flag(harness, "level_bonus")) << "the short throw falls before the bonus shelf";
    EXPECT_TRUE(harness.progressFileExists());
}

TEST(Level14Secret, ABallLostToThePitAfterwardsStillLeadsToThePinballTable) {
    LevelHarness harness({320, 180});
    harness.setDrawing(false);
    harness.defineStandIn("pinball");
    harness.start("14");
    playScript(harness, parseInputScript(kSecret), kPastTheSecretExit);
    ASSERT_EQ(harness.count("special"), 1);
    // Body 55 is the ball. It is moved straight into the drain, so the loss comes after `special`
    // has fired and before the ball can reach the cup.
    harness.level().event("teleport", 55, kDrainX, kDrainY, 0);
    // Three frames are enough because this respawn doesn't wait, unlike those on bodies 27 and 10
    // with their delay of 6.
    harness.frames(3);
    ASSERT_EQ(harness.count("respawn"), 1) << "the drain put the ball back";
    EXPECT_EQ(data(harness, kit::key::nextlevel), Value("pinball"));
    EXPECT_TRUE(isTrue(data(harness, kit::key::noreturn)));

    const Outcome outcome = playScript(harness, parseInputScript(kOrdinary), 10);
    EXPECT_TRUE(outcome.completed);
    EXPECT_EQ(outcome.next, "pinball") << "by the ordinary exit this time";
}

TEST(Level14Secret, ARestartBringsLevel15Back) {
    LevelHarness harness({320, 180});
    harness.setDrawing(false);
    harness.start("14");
    playScript(harness, parseInputScript(kSecret), kPastTheSecretExit);
    // The rewrite has to be in place before the restart, or finding "15" afterwards would prove
    // nothing.
    ASSERT_EQ(data(harness, kit::key::nextlevel), Value("pinball"));
    harness.key("r");
    harness.frame();
    EXPECT_EQ(harness.title(), "14");
    EXPECT_EQ(data(harness, kit::key::nextlevel), Value("15"));
    // The restart leaves `noreturn` unset, which is stricter than merely false.
    EXPECT_TRUE(data(harness, kit::key::noreturn).isNil());
    harness.defineStandIn("15");
    const Outcome outcome = playScript(harness, parseInputScript(kOrdinary), 10);
    EXPECT_EQ(outcome.next, "15");
}

TEST(Level14Secret, NextFromACompletedLevelFollowsTheRewrite) {
    LevelHarness harness({320, 180});
    harness.setDrawing(false);
    harness.defineStandIn("pinball");
    harness.start("14");
    playScript(harness, parseInputScript(kSecret), kPastTheSecretExit);
    // Completed in an earlier attempt; the script's run cleared this one's results.
    harness.record().get("level_completed").asTable().set(14.0, true);
    // The key is pressed while the ball is still short of the cup, so `complete` can't have fired
    // and the change of level comes from `next` alone.
    harness.key("right");
    harness.frame();
    EXPECT_EQ(harness.title(), "pinball");
    EXPECT_EQ(harness.count("complete"), 0) << "left by `next`, not by the exit";
}

} // namespace
} // namespace level14_test
