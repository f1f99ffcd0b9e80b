// Level 9's tip, requested on every step from the last bonus sensor the ball touched, and the bonus
// that the same sensors decide.

#include "core/level/level.hpp"
#include "level9_routes.hpp"
#include "support/playthrough.hpp"

#include <box2d/box2d.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace level9_test {
namespace {

using namespace marbellow;

const char* const kOrdinaryText = "There's more than one way to skin a cat";
const char* const kSecretText = "You found the secret way!";

// The whole argument list a `showTip` event is expected to carry. Only the key differs between the
// two ways, so a change to any of the four numbers fails every comparison that uses it.
std::vector<Value> request(const char* key) {
    return {Value(3), Value(key), Value(60), Value(0), Value(-0.2)};
}

// Keeps the order in which `events()` lists them, so `front()` is the first event of that name and
// `back()` the latest. The pointers lead into the harness's own list, so finish with them before
// stepping the harness again or calling `forget`.
std::vector<const LevelHarness::Fired*> fired(const LevelHarness& harness,
                                              const std::string& name) {
    std::vector<const LevelHarness::Fired*> found;
    for (const LevelHarness::Fired& f : harness.events()) {
        if (f.name == name) {
            found.push_back(&f);
        }
    }
    return found;
}

// Puts the ball, awake, on the body's position, so that the real trigger sees it touch.
void touch(LevelHarness& harness, b2d::Id body) {
    // Body 55 is the ball. Its speed is cleared so that it stays where it is put, and it is woken
    // because Box2D moves a sleeping body without waking it and makes no new contact for it.
    b2Body* ball = harness.level().world->getBody(55)->raw();
    ball->SetTransform(harness.level().world->getBody(body)->raw()->GetPosition(), 0);
    ball->SetLinearVelocity(b2Vec2(0, 0));
    ball->SetAngularVelocity(0);
    ball->SetAwake(true);
    harness.frames(2);
}

TEST(Level9Tips, NothingIsRequestedUntilTheBallTakesAWayThenEveryStep) {
    struct Case {
        const char* name;
        std::string script;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"low track", kOrdinary, "level9.hint", kOrdinaryText},
        {"high shelf", kBonus, "level9.hint2", kSecretText},
    };
    LevelHarness harness({320, 180});
    harness.defineStandIn("10");
    harness.start("9");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness.load("9");
        harness.forget();
        // Ends at 6 s, before `bottomTrack` starts at 7.3 s, so the ball has only taken its first
        // way and the level is still running.
        playScript(harness, parseInputScript(c.script), 6);
        const auto bonuses = fired(harness, "bonus");
        const auto requests = fired(harness, "showTip");
        ASSERT_FALSE(bonuses.empty());
        ASSERT_FALSE(requests.empty());
        // Both scripts release the plunger at 1.5 s.
        EXPECT_GT(bonuses.front()->time, 1.5) << "the ball left the plunger first";
        EXPECT_EQ(requests.front()->time, bonuses.front()->time)
            << "the first request comes in the step of the first bonus sensor";
        const auto hints = fired(harness, "hint");
        // Seconds since the first request, at 60 steps a second: a first request at 2 s and a
        // level time of 6 s would give 240. The margin of 2 covers the steps at either end.
        const double steps = (harness.levelTime() - requests.front()->time) * 60;
        EXPECT_NEAR(static_cast<double>(requests.size()), steps, 2) << "one request a step";
        EXPECT_GT(hints.size(), requests.size()) << "`hint` runs on every step, before too";
        for (const auto* r : requests) {
            ASSERT_EQ(r->args, request(c.key));
        }
        // The list must hold the text once, however many steps have asked for it.
        EXPECT_EQ(harness.tips(), std::vector<std::string>{c.text});
    }
}

TEST(Level9Tips, TheLastBonusSensorTouchedDecidesTheTipAndTheBonus) {
    LevelHarness harness({320, 180});
    harness.start("9");
    harness.frames(10);
    EXPECT_TRUE(fired(harness, "showTip").empty());
    EXPECT_TRUE(harness.level().data->get("bonus").isNil());

    struct Step {
        b2d::Id sensor;
        bool bonus;
        const char* key;
        const char* text;
    };
    // The order changes the answer back and forth, gives the same answer twice running (59, then
    // 87) and returns to 42, so a sensor touched before must count again.
    const Step steps[] = {
        {42, true, "level9.hint2", kSecretText},   {56, false, "level9.hint", kOrdinaryText},
        {89, true, "level9.hint2", kSecretText},   {59, false, "level9.hint", kOrdinaryText},
        {87, false, "level9.hint", kOrdinaryText}, {42, true, "level9.hint2", kSecretText},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.sensor);
        harness.forget();
        touch(harness, step.sensor);
        EXPECT_EQ(harness.level().data->get("bonus"), Value(step.bonus));
        const auto requests = fired(harness, "showTip");
        ASSERT_FALSE(requests.empty());
        // The latest request is the one compared, as an earlier one may still carry the key of the
        // step before.
        EXPECT_EQ(requests.back()->args, request(step.key));
        // The balloon on screen runs out within its 3 s, and the new key shows.
        harness.runFor(3.2);
        ASSERT_FALSE(harness.tips().empty());
        EXPECT_EQ(harness.tips().back(), step.text);
    }
}

TEST(Level9Tips, WithTipsOffNothingShowsAndTheBonusIsRecordedAllTheSame) {
    LevelHarness harness({320, 180});
    harness.defineStandIn("10");
    // Set before `start`, so the level runs without tips from its first step.
    harness.record().set("hints", false);
    harness.start("9");
    playScript(harness, parseInputScript(kBonus), 16);
    ASSERT_EQ(harness.title(), "10");
    EXPECT_TRUE(harness.tips().empty());
    EXPECT_FALSE(fired(harness, "showTip").empty()) << "the level asks all the same";
    EXPECT_EQ(harness.results("9"), (LevelHarness::Results{true, true, true}));
}

} // namespace
} // namespace level9_test
