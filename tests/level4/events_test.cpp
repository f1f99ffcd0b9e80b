// Level 4's own events: the proverb requested on every step until the ball reaches body 14, and
// the woman who lifts her baby there, played by the real level runner.

#include "core/level/game.hpp"
#include "core/level/hints.hpp"
#include "level4_routes.hpp"
#include "obj/visual/animation.hpp"
#include "support/playthrough.hpp"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace level4_test {
namespace {

using namespace marbellow;
using Texts = std::vector<std::string>;

// The text looked for in tips(), while the requests themselves carry the key level4.hint; the two
// are checked separately.
const char* const kProverb = "It's an ill wind that blows nobody any good";

// The object is looked up by name on every call and the cast accepts an Animation only. No test
// here keeps the reference, so each check after a restart reads the level as it then stands.
obj::Animation& animation(LevelHarness& harness, const char* name) {
    auto* found = dynamic_cast<obj::Animation*>(harness.level().object(Value(name)));
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

bool visible(LevelHarness& harness, const char* name) {
    return animation(harness, name).sprite->getVisible();
}

// Compares the graphic the sprite holds now with that of the first entry in frames. It says
// nothing about visibility, which the tests check separately through visible().
bool onFirstFrame(LevelHarness& harness, const char* name) {
    obj::Animation& a = animation(harness, name);
    return a.sprite->getGraphic() == a.frames.front().mesh;
}

// The ball put straight onto body 14's sensor, at rest; the trigger sees it in the next step.
void dropOntoSuccess(LevelHarness& harness) {
    harness.level().event("teleport", 55, 1.05, 0.5, 0);
    harness.frame();
}

// Returns copies in the order the harness holds them, so front() is the earliest match and a
// result taken early, such as `early` below, stays as it was while the level plays on.
std::vector<LevelHarness::Fired> fired(const LevelHarness& harness, const std::string& name) {
    std::vector<LevelHarness::Fired> found;
    std::copy_if(harness.events().begin(), harness.events().end(), std::back_inserter(found),
                 [&](const LevelHarness::Fired& f) { return f.name == name; });
    return found;
}

TEST(Level4Events, TheProverbAtBody14IsRequestedEveryStepUntilTheBallGetsThere) {
    LevelHarness harness({320, 180});
    harness.defineStandIn("5");
    harness.start("4");
    harness.runFor(1.2);
    // At 60 steps a second, 1.2 s is about 72 steps, so a lower bound of 60 proves a request per
    // step with some to spare for the start.
    const auto early = fired(harness, "showTip");
    ASSERT_GE(early.size(), 60u) << "one request on every step";
    EXPECT_EQ(early.front().args, (std::vector<Value>{Value(0.5), Value("level4.hint"), Value(14),
                                                      Value(0), Value(-0.2)}));
    // More than 60 requests, and time enough for two half-second balloons to run out, still leave
    // a single entry: renewing the same text does not list it again.
    EXPECT_EQ(harness.tips(), (Texts{kProverb}));
    EXPECT_TRUE(harness.balloonPoint()) << "renewed each time its half second runs out";

    playScript(harness, parseInputScript(kFullPull), 20);
    ASSERT_EQ(harness.title(), "5");
    const auto success = fired(harness, "success");
    // Must stop the test on failure, because the check below reads success.front().
    ASSERT_EQ(success.size(), 1u);
    const auto tips = fired(harness, "showTip");
    // The comparison is strict, so a request with the same time as the success event is still
    // allowed; only later ones fail.
    EXPECT_TRUE(std::none_of(tips.begin(), tips.end(), [&](const LevelHarness::Fired& f) {
        return f.time > success.front().time;
    })) << "no request once the ball reached body 14";
}

TEST(Level4Events, Body14SwapsTheBabyForTheRaisedBabyEvenWithHintsOff) {
    LevelHarness harness({320, 180});
    // Set before start, so that the level already begins with hints off and no early request can
    // put a tip on screen.
    harness.record().set("hints", false);
    harness.start("4");
    harness.runFor(0.5);
    EXPECT_TRUE(visible(harness, "baby"));
    EXPECT_FALSE(visible(harness, "babyraised"));
    dropOntoSuccess(harness);
    EXPECT_FALSE(visible(harness, "baby"));
    EXPECT_TRUE(visible(harness, "babyraised"));
    EXPECT_TRUE(onFirstFrame(harness, "babyraised"));
    EXPECT_TRUE(isTrue(harness.level().data->get("success")));
    // Its first frame stays 16/60 s, the next one 4/60 s.
    harness.frames(14);
    EXPECT_TRUE(onFirstFrame(harness, "babyraised"));
    // With the step inside dropOntoSuccess counted, the 14 frames above make at most 15 of the
    // first frame's 16 steps. These 3 bring the total to 17 or 18, past the change whether or not
    // that first step advanced the clock.
    harness.frames(3);
    EXPECT_FALSE(onFirstFrame(harness, "babyraised"));
    EXPECT_EQ(harness.tips(), Texts{}) << "no tip while hints are off";
}

TEST(Level4Events, ASecondContactRestartsTheRaisedBabyAndARestartBringsTheHeldOneBack) {
    LevelHarness harness({320, 180});
    harness.start("4");
    harness.runFor(0.5);
    dropOntoSuccess(harness);
    // Takes the ball off the sensor, so that the second drop is a new contact and not the first
    // one still going on.
    harness.level().event("respawn");
    harness.runFor(1.5);
    EXPECT_FALSE(harness.balloonPoint()) << "the last proverb ran out";
    EXPECT_GT(animation(harness, "babyraised").time, 0.9) << "played on meanwhile";
    EXPECT_FALSE(onFirstFrame(harness, "babyraised"));

    dropOntoSuccess(harness);
    EXPECT_EQ(fired(harness, "success").size(), 2u);
    EXPECT_TRUE(onFirstFrame(harness, "babyraised"));
    // One step is 1/60 s and two are 2/60 s, so 1.5/60 allows the single step of the drop and
    // nothing more, without comparing floating-point times for equality.
    EXPECT_LT(animation(harness, "babyraised").time, 1.5 / 60) << "its clock started again";
    EXPECT_FALSE(visible(harness, "baby"));

    // Drops the events of the first run; otherwise its requests would satisfy the last check even
    // if the restarted level made none.
    harness.forget();
    harness.key("r");
    harness.runFor(1);
    EXPECT_TRUE(visible(harness, "baby"));
    EXPECT_FALSE(visible(harness, "babyraised"));
    // Nil, not false: the restart leaves the flag unset, as it was before the first contact.
    EXPECT_TRUE(harness.level().data->get("success").isNil());
    EXPECT_FALSE(fired(harness, "showTip").empty()) << "the proverb is requested again";
}

// The fan loop follows joint 2, so the prop must turn on it by itself; the sails turn beside it.
TEST(Level4Events, ThePropTurnsOnJoint2FromTheStartAndTheSailsOnBody24) {
    LevelHarness harness({320, 180});
    harness.start("4");
    harness.runFor(1);
    b2d::World& world = *harness.level().world;
    // GetJointSpeed belongs to b2RevoluteJoint and not to the b2Joint base, so joint 2 has to stay
    // a revolute joint. The speed may have either sign, hence the absolute values below.
    auto* prop = static_cast<b2RevoluteJoint*>(world.getJoint(2)->raw());
    EXPECT_EQ(prop->GetBodyB(), world.getBody(1)->raw());
    EXPECT_GT(std::abs(prop->GetJointSpeed()), 1) << "within the fan loop's 0 to 3 rad/s";
    EXPECT_LT(std::abs(prop->GetJointSpeed()), 3);
    EXPECT_GT(std::abs(world.getBody(24)->raw()->GetAngularVelocity()), 0.2);
}

} // namespace
} // namespace level4_test
