// Level 1 played headless through its definition, world file and objects.

#include "support/level1_fixture.hpp"

#include <algorithm>
#include <cmath>

namespace level1_test {
namespace {

constexpr double kHeadX = -2.1, kHeadY = -0.81;

// Press the plunger's head at 3.5 s, drag it down to `y`, let go at 5 s.
std::vector<Action> pullTo(double y) {
    return {{Action::press, 3.5, kHeadX, kHeadY},
            {Action::move, 3.6, kHeadX, y},
            {Action::release, 5.0, kHeadX, y}};
}

TEST_F(Level1Test, ThePlungerLaunchesTheBallAlongEitherRouteToTheExit) {
    struct Case {
        const char* name;
        double pull;
        bool bonus;
    };
    for (const Case& c : {Case{"ordinary route", -0.98, false}, Case{"bonus route", -1.11, true}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        open(600, 400);
        load();
        runUntil(2.4);
        EXPECT_FALSE(body(55)->IsEnabled());
        runUntil(14, pullTo(c.pull));
        EXPECT_GE(completed, 1) << "the runner leaves at the first";
        EXPECT_EQ(lvl->data->get("bonus"), Value(c.bonus));
        EXPECT_TRUE(lvl->data->get("nloss").isNil() || lvl->data->get("nloss") == Value(0))
            << "optimal";
        EXPECT_EQ(lvl->data->get("waypoint"), Value(3));
    }
}

TEST_F(Level1Test, WithoutInputTheBallStaysOnThePlunger) {
    load();
    runUntil(20);
    EXPECT_EQ(completed, 0);
    EXPECT_NEAR(body(55)->GetPosition().x, kHeadX, 0.01);
    EXPECT_LT(body(55)->GetPosition().y, -0.5);
}

TEST_F(Level1Test, TimetableHoldsTheBallThenStartsTheMachine) {
    load();
    auto motor = [this](double jid) {
        return lvl->world->getJoint(jid)->raw()->GetType() == e_revoluteJoint
                   ? static_cast<b2RevoluteJoint*>(lvl->world->getJoint(jid)->raw())
                         ->IsMotorEnabled()
                   : static_cast<b2PrismaticJoint*>(lvl->world->getJoint(jid)->raw())
                         ->IsMotorEnabled();
    };
    EXPECT_TRUE(motor(19));
    EXPECT_FALSE(motor(2) || motor(20) || motor(21));
    EXPECT_FALSE(body(55)->IsEnabled());
    runUntil(2.55);
    EXPECT_TRUE(body(55)->IsEnabled());
    EXPECT_EQ(marbellow::test::soundsOf(sounds, "chargeup").size(), 1u);
    runUntil(3.05);
    EXPECT_FALSE(motor(19));
    EXPECT_TRUE(motor(2) && motor(20) && motor(21));
}

TEST_F(Level1Test, ChainTranslationsStayWithinOnePeriod) {
    load();
    double moved = 0;
    double last = lvl->world->getJoint(20)->getJointPosition();
    while (time() < 12) {
        runUntil(time() + dt);
        for (double jid : {20.0, 21.0}) {
            const double t = lvl->world->getJoint(jid)->getJointPosition();
            ASSERT_GE(t, -1e-6) << jid << " at " << time();
            ASSERT_LE(t, 0.096 + 1e-6) << jid << " at " << time();
        }
        moved += std::abs(lvl->world->getJoint(20)->getJointPosition() - last);
        last = lvl->world->getJoint(20)->getJointPosition();
    }
    EXPECT_GT(moved, 0.1) << "the chains run";
}

} // namespace
} // namespace level1_test
