// Level 7's single-request tips and the sawtooth on joint 1, through the real level runner.

#include "level7_routes.hpp"
#include "support/playthrough.hpp"

#include <box2d/box2d.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace level7_test {
namespace {

using namespace marbellow;
using Args = std::vector<Value>;

// Follows level 7's tips from the events that request them to the balloons that appear, and
// samples the motor that drives the lift. The event log holds requests, even refused ones, while
// tips() holds only the texts that were shown, so the tests compare the two to tell asking from
// showing. The loss flag in the level's data decides which gate prompt is requested, and a restart
// clears it.
const char* const kDoor = "Tap the door to open it";
const char* const kPress = "Open the door to let the ball through";

// Returns copies in the order the events came, so front and back are the earliest and latest of
// that name.
std::vector<LevelHarness::Fired> fired(const LevelHarness& harness, const std::string& name) {
    std::vector<LevelHarness::Fired> out;
    for (const LevelHarness::Fired& f : harness.events()) {
        if (f.name == name) {
            out.push_back(f);
        }
    }
    return out;
}

Args request(const char* key) {
    // Copied into a string so that == compares the text; on two char pointers it would compare
    // addresses.
    const std::string k = key;
    const bool atExit = k == "level7.loss" || k == "level7.win";
    return atExit ? Args{Value(3), Value(key), Value(20), Value(0.05), Value(-0.1)}
                  : Args{Value(3), Value(key), Value(28), Value(-0.2), Value(0.4)};
}

TEST(Level7Tips, EachEventRequestsItsTipAndTheGatePromptTurnsOnceTheBallWasLost) {
    LevelHarness harness({320, 180});
    harness.defineStandIn("8");
    harness.trace("7");
    harness.start("7");
    const Outcome outcome = playScript(harness, parseInputScript(kTooLateThenThrough), 45);
    ASSERT_TRUE(outcome.completed);
    // The first request of each key, in the order they came.
    std::vector<Args> firsts;
    // Requests may repeat, so only the first with each key (argument 1) is kept; the order of the
    // keys then shows the course of the run.
    for (const LevelHarness::Fired& f : fired(harness, "showTip")) {
        bool seen = false;
        for (const Args& a : firsts) {
            seen = seen || a[1] == f.args[1];
        }
        if (!seen) {
            firsts.push_back(f.args);
        }
    }
    EXPECT_EQ(firsts, (std::vector<Args>{request("level7.door"), request("level7.press"),
                                         request("level7.loss"), request("level7.press2"),
                                         request("level7.win")}));
    const auto losses = fired(harness, "loss");
    ASSERT_EQ(losses.size(), 1u);
    // Checks the repeats too: a prompt requested before the loss must be press, one at or after it
    // press2.
    for (const LevelHarness::Fired& f : fired(harness, "showTip")) {
        if (f.args[1] == Value("level7.press") || f.args[1] == Value("level7.press2")) {
            EXPECT_EQ(f.args[1], Value(f.time < losses[0].time ? "level7.press" : "level7.press2"))
                << "at " << f.time << " s";
        }
    }
    // Body 20 fires the point of no return, the win and the last waypoint on one contact.
    const auto wins = fired(harness, "win");
    ASSERT_EQ(wins.size(), 1u);
    // Exact equality is fair here, as events fired by one contact carry the same time.
    EXPECT_EQ(fired(harness, "noreturn").back().time, wins[0].time);
    EXPECT_EQ(fired(harness, "waypoint").back().args, (Args{Value(3), Value(true)}));
    EXPECT_EQ(fired(harness, "waypoint").back().time, wins[0].time);
}

TEST(Level7Tips, ARestartForgetsTheLossAndTheGatePromptIsTheFirstOneAgain) {
    LevelHarness harness({320, 180});
    harness.start("7");
    // Stops at 20.35 s, half a second before the second tap at 20.85 s, so the ball is back at the
    // door and the level is still unfinished.
    playScript(harness, parseInputScript(kTooLateThenThrough), kMisses[0].retry - 0.5);
    ASSERT_TRUE(isTrue(harness.level().data->get("loss")));
    EXPECT_EQ(fired(harness, "showTip").back().args, request("level7.press2"))
        << "asked for, though refused while the door tip was up";
    // Without this, the ready and showTip events checked below could come from before the restart.
    harness.forget();
    harness.key("r");
    EXPECT_TRUE(harness.level().data->get("loss").isNil());
    harness.runFor(8);
    ASSERT_FALSE(fired(harness, "ready").empty());
    EXPECT_EQ(fired(harness, "showTip").back().args, request("level7.press"));
    EXPECT_EQ(harness.tips(), (std::vector<std::string>{kDoor, kPress}));
}

TEST(Level7Tips, ARequestRefusedWhileAnotherTipIsUpIsLost) {
    LevelHarness harness({320, 180});
    harness.start("7");
    harness.runFor(2.6);
    ASSERT_EQ(harness.tips(), std::vector<std::string>{kDoor});
    // Fired by hand while the door tip is still up, so the prompt it requests is refused.
    harness.level().event("ready", Value(true));
    // The door tip runs out at about 5.3 s, before the ball reaches body 33.
    harness.runFor(3.3);
    EXPECT_TRUE(fired(harness, "ready").size() == 1u) << "only the request made by hand";
    EXPECT_EQ(harness.tips(), std::vector<std::string>{kDoor}) << "the refused prompt never shows";
    EXPECT_FALSE(harness.balloonPoint());
}

TEST(Level7Motor, Joint1FollowsTheSawtoothFromMinus2ToPlus2EveryTwoSeconds) {
    LevelHarness harness({320, 180});
    harness.start("7");
    harness.frame();
    auto* joint = static_cast<b2PrismaticJoint*>(harness.level().world->getJoint(1)->raw());
    const b2Body* lift = joint->GetBodyB();
    // The speed climbs by 2 each second from -2 and drops back every two seconds: at 1.75 s it is
    // -2 + 3.5 = 1.5, and 2.25 s counts as 0.25 s, giving -1.5. The samples must be in rising
    // order, as the level time only moves forward.
    struct Sample {
        double until;
        double speed;
    };
    // Just after each time the speed is -2 + 2 t, less a frame.
    for (const Sample& s : {Sample{0.5, -1.0}, Sample{1.0, 0.0}, Sample{1.75, 1.5},
                            Sample{2.25, -1.5}, Sample{3.0, 0.0}}) {
        SCOPED_TRACE(s.until);
        // The small slack keeps rounding in the summed frame times from adding an extra frame.
        while (harness.levelTime() < s.until - 1e-9) {
            harness.frame();
        }
        // A lag of one 1/60 s frame shifts the speed by 2 / 60, about 0.033, which the tolerance
        // of 0.05 allows; two frames would not pass.
        EXPECT_NEAR(joint->GetMotorSpeed(), s.speed, 0.05);
    }
    // The force limit is tied to the lift's mass, so the expected value and its tolerance scale
    // with the body.
    EXPECT_NEAR(joint->GetMaxMotorForce(), lift->GetMass() * 20, lift->GetMass() * 0.01);
}

} // namespace
} // namespace level7_test
