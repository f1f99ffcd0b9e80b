// Level 3's own behaviour: the lamp that goes out for the attempt when the ball strikes its glass,
// and the proverb asked for on every step.

#include "core/level/level.hpp"
#include "lvl/kit/events.hpp"
#include "obj/mechanics/light.hpp"
#include "support/playthrough.hpp"

#include <box2d/box2d.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace level3_test {
namespace {

using namespace marbellow;

bool lightOn(LevelHarness& harness) {
    return dynamic_cast<obj::Light&>(*harness.level().object(Value("light"))).enabled;
}

// The ball set down on the lamp's glass from just above it, and once it has struck, put back on
// the plunger before it can roll on to the exit.
void strikeTheLamp(LevelHarness& harness) {
    b2Body* lamp = harness.level().world->getBody(30)->raw();
    b2Body* ball = harness.level().world->getBody(55)->raw();
    ball->SetTransform(lamp->GetPosition() + b2Vec2(0, 0.2f), 0);
    ball->SetLinearVelocity(b2Vec2(0, -1));
    ball->SetAwake(true);
    playScript(harness, {}, 0.3);
    harness.level().event("respawn");
}

TEST(Level3Events, StrikingTheGlassPutsTheLightOutForTheAttemptAndARestartLightsIt) {
    LevelHarness harness({320, 180});
    harness.setDrawing(false);
    harness.start("3");
    playScript(harness, {}, 1);
    ASSERT_TRUE(lightOn(harness)) << "on from the start";

    strikeTheLamp(harness);
    playScript(harness, {}, 1);
    EXPECT_FALSE(lightOn(harness));
    // Struck again, and a while later: nothing lights it.
    strikeTheLamp(harness);
    playScript(harness, {}, 5);
    EXPECT_FALSE(lightOn(harness));

    harness.key("r");
    harness.frame();
    EXPECT_TRUE(lightOn(harness)) << "a restart is a new attempt";
}

TEST(Level3Tips, TheProverbIsAskedForOnEveryStepSoItComesBackEachTimeItGoes) {
    LevelHarness harness({320, 180});
    harness.start("3");
    harness.forget();
    playScript(harness, {}, 2);
    const std::vector<Value> request{Value(3), Value("level3.hint"), Value(17), Value(0),
                                     Value(-0.4)};
    int requests = 0;
    for (const LevelHarness::Fired& fired : harness.events()) {
        if (fired.name == "showTip") {
            EXPECT_EQ(fired.args, request);
            ++requests;
        }
    }
    EXPECT_GE(requests, 110) << "one a frame for 2 s";
    EXPECT_TRUE(harness.balloonPoint());

    // Past the first balloon's 3 s, and past a tap's suppression, it is back.
    playScript(harness, {}, 2);
    EXPECT_TRUE(harness.balloonPoint()) << "renewed after it ran out";
    kit::hideTip(harness.level(), 1);
    playScript(harness, {}, 0.5);
    EXPECT_FALSE(harness.balloonPoint()) << "suppressed";
    playScript(harness, {}, 1);
    EXPECT_TRUE(harness.balloonPoint()) << "back after the suppression";
}

} // namespace
} // namespace level3_test
