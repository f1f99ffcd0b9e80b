// Level 1's machine played headless through the real runner: its timetable, its chains and the
// ball held on the plunger while nobody plays.

#include "support/playthrough.hpp"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>
#include <gtest/gtest.h>

namespace level1_test {
namespace {

using namespace marbellow;

constexpr double kHeadX = -2.1;

b2Body* body(LevelHarness& harness, double id) {
    return harness.level().world->getBody(id)->raw();
}

bool motor(LevelHarness& harness, double jid) {
    b2Joint* joint = harness.level().world->getJoint(jid)->raw();
    return joint->GetType() == e_revoluteJoint
               ? static_cast<b2RevoluteJoint*>(joint)->IsMotorEnabled()
               : static_cast<b2PrismaticJoint*>(joint)->IsMotorEnabled();
}

void idle(LevelHarness& harness, double until) {
    playScript(harness, {}, until - harness.levelTime());
}

TEST(Level1Play, TimetableHoldsTheBallThenStartsTheMachine) {
    LevelHarness harness;
    harness.setDrawing(false);
    harness.start("1");
    harness.frame();
    EXPECT_TRUE(motor(harness, 19));
    EXPECT_FALSE(motor(harness, 2) || motor(harness, 20) || motor(harness, 21));
    EXPECT_FALSE(body(harness, 55)->IsEnabled());
    idle(harness, 2.4);
    EXPECT_FALSE(body(harness, 55)->IsEnabled());
    idle(harness, 2.55);
    EXPECT_TRUE(body(harness, 55)->IsEnabled());
    EXPECT_EQ(std::count(harness.sounds().begin(), harness.sounds().end(), "chargeup"), 1);
    idle(harness, 3.05);
    EXPECT_FALSE(motor(harness, 19));
    EXPECT_TRUE(motor(harness, 2) && motor(harness, 20) && motor(harness, 21));
}

TEST(Level1Play, ChainTranslationsStayWithinOnePeriodAndTheBallStaysOnThePlunger) {
    LevelHarness harness;
    harness.setDrawing(false);
    harness.start("1");
    harness.frame();
    double moved = 0;
    double last = harness.level().world->getJoint(20)->getJointPosition();
    while (harness.levelTime() < 20) {
        harness.frame();
        for (double jid : {20.0, 21.0}) {
            const double t = harness.level().world->getJoint(jid)->getJointPosition();
            ASSERT_GE(t, -1e-6) << jid << " at " << harness.levelTime();
            ASSERT_LE(t, 0.096 + 1e-6) << jid << " at " << harness.levelTime();
        }
        const double now = harness.level().world->getJoint(20)->getJointPosition();
        moved += std::abs(now - last);
        last = now;
    }
    EXPECT_GT(moved, 0.1) << "the chains run";
    EXPECT_NEAR(body(harness, 55)->GetPosition().x, kHeadX, 0.01);
    EXPECT_LT(body(harness, 55)->GetPosition().y, -0.5);
}

} // namespace
} // namespace level1_test
