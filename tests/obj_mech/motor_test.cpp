/*
 * Tests two objects that drive joint motors over time: an oscillator, which turns a periodic wave
 * into a motor speed, and a pulse, which runs the motor for part of a period and rests for the
 * remainder. The wave maths is checked alone first, then both objects run in a fixture world.
 * There, joint 10 is a revolute joint tested with body 3, 11 a prismatic one with body 4, 12 a
 * revolute one with body 5, and 13 a distance joint that both objects refuse. Definitions come
 * from small builders whose defaults a test can override.
 */
#include "obj/mechanics/motor.hpp"
#include "obj/mechanics/oscillator.hpp"
#include "obj/mechanics/pulse.hpp"
#include "support/harness.hpp"
#include "utils/pure/error.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace marbellow::test {
namespace {

using Wave = obj::Oscillator::Wave;
constexpr double pi = std::numbers::pi;

// The cast is unchecked, so pass only the ids of revolute joints, such as 10 and 12.
b2RevoluteJoint* revolute(Harness& h, double id) {
    return static_cast<b2RevoluteJoint*>(h.jointOf(id)->raw());
}

// One sample: wave value `v`, between 0 and 1, at time `t`.
struct WaveCase {
    Wave wave;
    double t;
    double v;
};

TEST(Oscillator, WaveShapesOverOnePeriod) {
    const double p = 4;
    // Sawtooth, triangle and sine start in the middle at 0.5, while the square starts high. The
    // sawtooth is the fraction of t / p + 0.5: 1.999 / 4 + 0.5 = 0.99975, and at 2 it wraps to 0.
    // Negative times continue the pattern backwards: -3 gives -0.25, which wraps to 0.75.
    const WaveCase cases[] = {
        {Wave::sawtooth, 0, 0.5},   {Wave::sawtooth, 1.999, 0.99975},
        {Wave::sawtooth, 2, 0},     {Wave::sawtooth, 3, 0.25},
        {Wave::triangle, 0, 0.5},   {Wave::triangle, 1, 1},
        {Wave::triangle, 3, 0},     {Wave::triangle, 4, 0.5},
        {Wave::sine, 0, 0.5},       {Wave::sine, 1, 1},
        {Wave::sine, 3, 0},         {Wave::square, 0, 1},
        {Wave::square, 1.999, 1},   {Wave::square, 2, 0},
        {Wave::square, 3.999, 0},   {Wave::square, 4, 1},
        {Wave::sawtooth, -3, 0.75}, {Wave::square, -1, 0},
    };
    for (const WaveCase& c : cases) {
        EXPECT_NEAR(obj::Oscillator::waveValue(c.wave, c.t, p), c.v, 1e-9)
            << "wave " << static_cast<int>(c.wave) << " at " << c.t;
    }
    EXPECT_THROW(obj::Oscillator::waveValue(Wave::unsupported, 0, p), GameError);
}

TEST(Oscillator, FlooredModuloStaysBelowThePeriod) {
    EXPECT_EQ(obj::flooredMod(-1e-17, 1), 0) << "a tiny negative remainder plus p rounds to p";
    // A plain fmod keeps the sign of the dividend and would give -0.25 here; the floored form adds
    // the period.
    EXPECT_DOUBLE_EQ(obj::flooredMod(-0.25, 1), 0.75);
    EXPECT_DOUBLE_EQ(obj::flooredMod(5.5, 2), 1.5);
    // In double precision -2 - 1e-16 rounds to -2, right on the edge of the half period. Either
    // level is accepted there, but nothing in between.
    const double v = obj::Oscillator::waveValue(Wave::square, -2 - 1e-16, 4);
    EXPECT_TRUE(v == 0 || v == 1) << v;
}

// Builds a level list with one oscillator on joint 10.
TablePtr oscillator(const char* wave, double lo, double hi, double period,
                    std::initializer_list<std::pair<const char*, Value>> more = {}) {
    TablePtr d = rec({{"type", "oscillator"},
                      {"name", "osc"},
                      {"jid", 10},
                      {"wave", wave},
                      {"period", period},
                      {"acceleration", 2},
                      {"minspeed", lo},
                      {"maxspeed", hi}});
    // Applied after the defaults, so an entry with the same key replaces them: {"jid", 99} takes
    // the place of 10.
    for (const auto& [k, v] : more) {
        d->set(k, v);
    }
    return list({d});
}

TEST(Oscillator, SineFromMinusTwoToTwo) {
    Harness h;
    // The clock advances before the speed is set, so starting at -dt puts the first step at time
    // 0.
    h.load(oscillator("sine", -2, 2, 2, {{"time", -Harness::dt}}));
    h.step();
    // The speed is lo + (hi - lo) * wave: at time 0 the sine is 0.5, giving -2 + 4 * 0.5 = 0. With
    // a period of 2 s, 30 more steps reach the peak at 0.5 s, and another 60 the trough at 1.5 s.
    EXPECT_NEAR(revolute(h, 10)->GetMotorSpeed(), 0, 1e-5);
    h.step(30);
    EXPECT_NEAR(revolute(h, 10)->GetMotorSpeed(), 2, 1e-5);
    h.step(60);
    EXPECT_NEAR(revolute(h, 10)->GetMotorSpeed(), -2, 1e-5);
    const double mass = h.bodyOf(3)->raw()->GetMass();
    // The torque limit is the body's mass times the acceleration of 2.
    EXPECT_NEAR(revolute(h, 10)->GetMaxMotorTorque(), mass * 2, 1e-5);
}

TEST(Oscillator, SquareEnabledWithATimeRunsInThatPhase) {
    Harness h;
    h.load(oscillator("square", 1, 3, 10, {{"enabled", false}}));
    EXPECT_TRUE(revolute(h, 10)->IsMotorEnabled()) << "on from creation even when disabled";
    h.step(5);
    EXPECT_EQ(revolute(h, 10)->GetMotorSpeed(), 0) << "a disabled oscillator leaves the speed";
    // The extra argument sets the clock to 2 s. The square then gives the maximum speed of 3 for
    // the first 5 s of the 10 s period and the minimum of 1 for the rest.
    h.lvl->event("callobj", "osc", "enable", true, 2);
    h.step(170); // time 2 + 170/60 = 4.83
    EXPECT_FLOAT_EQ(revolute(h, 10)->GetMotorSpeed(), 3);
    h.step(20); // 5.17
    EXPECT_FLOAT_EQ(revolute(h, 10)->GetMotorSpeed(), 1);
    h.step(290); // 10.0
    EXPECT_FLOAT_EQ(revolute(h, 10)->GetMotorSpeed(), 3);
    h.lvl->event("callobj", "osc", "enable", false);
    // Disabling through the event turns the motor off, unlike creation with `enabled` false, which
    // leaves it on.
    EXPECT_FALSE(revolute(h, 10)->IsMotorEnabled());
}

TEST(Oscillator, SawtoothDropsAtEachHalfPeriod) {
    Harness h;
    h.load(oscillator("sawtooth", -1, 1, 1));
    // The jump comes at 0.5 s, or step 30. Step 29 is at 0.483 s with speed about 0.97, step 31 at
    // 0.517 s with about -0.97; 60 steps later the same phase returns.
    h.step(29);
    EXPECT_GT(revolute(h, 10)->GetMotorSpeed(), 0.9);
    h.step(2);
    EXPECT_LT(revolute(h, 10)->GetMotorSpeed(), -0.9);
    h.step(60);
    EXPECT_LT(revolute(h, 10)->GetMotorSpeed(), -0.9);
}

TEST(Oscillator, AccelerationChangedAtRunTimeAppliesNextStep) {
    Harness h;
    h.load(oscillator("sine", 0, 1, 1, {{"forcescale", 3}}));
    h.step();
    const double mass = h.bodyOf(3)->raw()->GetMass();
    EXPECT_NEAR(revolute(h, 10)->GetMaxMotorTorque(), mass * 2 * 3, 1e-5);
    // Written straight to the field: the torque limit is worked out again in each step, so no
    // re-enable is needed.
    dynamic_cast<obj::Oscillator*>(h.lvl->object("osc"))->acceleration = 0.025;
    h.step();
    EXPECT_NEAR(revolute(h, 10)->GetMaxMotorTorque(), mass * 0.025 * 3, 1e-5);
}

TEST(Oscillator, DrivesAPrismaticJointsForce) {
    Harness h;
    TablePtr d = oscillator("triangle", 0, 0.5, 2);
    // Definition lists count from 1, so this is the single oscillator. The prismatic joint takes
    // the same product as a force limit instead of a torque.
    d->at(1).asTable().set("jid", 11);
    h.load(d);
    h.step();
    auto* joint = static_cast<b2PrismaticJoint*>(h.jointOf(11)->raw());
    EXPECT_TRUE(joint->IsMotorEnabled());
    EXPECT_NEAR(joint->GetMaxMotorForce(), h.bodyOf(4)->raw()->GetMass() * 2, 1e-5);
}

// A single override that makes a valid definition invalid, and the exact error text it must cause.
struct ErrorCase {
    std::pair<const char*, Value> change;
    const char* message;
};

TEST(Oscillator, DataErrors) {
    const ErrorCase cases[] = {
        {{"jid", 99}, "Missing joint in oscillator: 99"},
        {{"jid", 13}, "Unsupported joint type in oscillator"},
        {{"period", 0}, "Zero wave period in oscillator"},
        {{"wave", "noise"}, "Unsupported wave form in oscillator"},
    };
    for (const ErrorCase& c : cases) {
        Harness h;
        // The try covers the load and one step, so the test does not depend on which of them
        // reports the error.
        try {
            h.load(oscillator("sine", 0, 1, 1, {c.change}));
            h.step();
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const GameError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(Oscillator, GoesQuietWhenItsJointIsDestroyed) {
    Harness h;
    h.load(oscillator("sine", 0, 1, 1));
    // Box2D destroys a body's joints along with it, so neither the steps nor the enable call may
    // touch the old joint.
    h.lvl->world->destroyBody(h.bodyOf(3));
    EXPECT_NO_THROW(h.step(2));
    EXPECT_NO_THROW(h.lvl->event("callobj", "osc", "enable", true, 0));
}

// Builds a pulse on joint 12 with a 4 s period. It runs for duty * 4 s at pi / 2 rad/s, so a duty
// of 1/8 turns the joint by pi / 4 in each run.
TablePtr pulse(double duty, std::initializer_list<std::pair<const char*, Value>> more = {}) {
    TablePtr d = rec({{"type", "pulse"},
                      {"name", "pulse"},
                      {"jid", 12},
                      {"dutycycle", duty},
                      {"period", 4},
                      {"speed", pi / 2},
                      {"acceleration", 1000}});
    for (const auto& [k, v] : more) {
        d->set(k, v);
    }
    return list({d});
}

TEST(Pulse, RatchetsByTheSnapStep) {
    Harness h;
    h.load(pulse(1.0 / 8, {{"snap", pi / 4}}));
    b2RevoluteJoint* joint = revolute(h, 12);
    EXPECT_TRUE(joint->IsLimitEnabled()) << "starts locked";
    EXPECT_EQ(joint->GetLowerLimit(), 0);
    EXPECT_EQ(joint->GetUpperLimit(), 0);
    EXPECT_FALSE(joint->IsMotorEnabled()) << "the map's motor switch until the first step";
    EXPECT_FLOAT_EQ(joint->GetMotorSpeed(), pi / 2);
    EXPECT_NEAR(joint->GetMaxMotorTorque(), 1000 * h.bodyOf(5)->raw()->GetMass(), 1e-3);

    // The run lasts 0.5 s, or 30 steps: step 29 is still inside it with the limits off, step 31 is
    // in the rest, locked at the first snap angle.
    h.step(29);
    EXPECT_TRUE(joint->IsMotorEnabled());
    EXPECT_FALSE(joint->IsLimitEnabled());
    h.step(2);
    EXPECT_FALSE(joint->IsMotorEnabled());
    EXPECT_TRUE(joint->IsLimitEnabled());
    EXPECT_NEAR(joint->GetLowerLimit(), pi / 4, 1e-5);
    EXPECT_NEAR(joint->GetUpperLimit(), pi / 4, 1e-5);
    h.step(240); // one period on: 4.52 s
    EXPECT_NEAR(joint->GetLowerLimit(), pi / 2, 1e-5);
    // Looser than the limits above, because the body itself may sit slightly off the locked angle.
    EXPECT_NEAR(joint->GetJointAngle(), pi / 2, 0.05);
}

// Anything but a revolute joint is treated as prismatic, so no other type may be passed in.
bool motorOn(const b2d::Joint& joint) {
    return joint.type() == b2d::JointType::Revolute
               ? static_cast<b2RevoluteJoint*>(joint.raw())->IsMotorEnabled()
               : static_cast<b2PrismaticJoint*>(joint.raw())->IsMotorEnabled();
}

TEST(Pulse, WithoutLimitsTheRunFreesAJointTheMapLimits) {
    // Joints 10 (revolute) and 11 (prismatic) have limits switched on in the world file.
    for (double jid : {10.0, 11.0}) {
        Harness h;
        h.load(pulse(0.5, {{"limits", false}, {"jid", jid}}));
        const b2d::Joint& joint = *h.jointOf(jid);
        EXPECT_TRUE(joint.isLimitEnabled()) << "joint " << jid << " keeps the map's limits";
        // The run takes 2 s of the 4 s period: 60 steps are 1 s in, and 80 more reach 2.33 s, in
        // the rest. The map's limits go off with the run and are not put back.
        h.step(60);
        EXPECT_TRUE(motorOn(joint)) << "joint " << jid;
        EXPECT_FALSE(joint.isLimitEnabled()) << "joint " << jid << " in the run";
        h.step(80);
        EXPECT_FALSE(motorOn(joint)) << "joint " << jid;
        EXPECT_FALSE(joint.isLimitEnabled()) << "joint " << jid << " in the rest";
    }
}

TEST(Pulse, DutyCyclesZeroAndOne) {
    for (double duty : {0.0, 1.0}) {
        Harness h;
        h.load(pulse(duty));
        b2RevoluteJoint* joint = revolute(h, 12);
        // 300 steps are 5 s, enough to cross the end of the 4 s period, where a wrong edge could
        // flip the motor for one step.
        for (int i = 0; i < 300; ++i) {
            h.step();
            ASSERT_EQ(joint->IsMotorEnabled(), duty == 1) << "duty " << duty << " step " << i;
        }
    }
}

TEST(Pulse, EnableFalseStopsTheMotorAndHoldsTheRest) {
    Harness h;
    h.load(pulse(0.5));
    h.step(10);
    h.lvl->event("callobj", "pulse", "enable", false);
    b2RevoluteJoint* joint = revolute(h, 12);
    EXPECT_FALSE(joint->IsMotorEnabled());
    // 200 steps would carry a running pulse past 2 s into its locked rest. The limit staying off
    // shows that a disabled pulse no longer acts on the joint.
    h.step(200);
    EXPECT_FALSE(joint->IsMotorEnabled());
    EXPECT_FALSE(joint->IsLimitEnabled());
    h.lvl->event("callobj", "pulse", "enable", true, 3);
    h.step();
    EXPECT_FALSE(joint->IsMotorEnabled()) << "restarted at 3 s, in the rest of the period";
    EXPECT_TRUE(joint->IsLimitEnabled());
}

TEST(Pulse, DataErrors) {
    // Covers a duty cycle outside 0 to 1, a joint of the wrong type, a missing joint and an empty
    // period.
    const ErrorCase cases[] = {
        {{"dutycycle", 1.5}, "Duty cycle must be between 1 and 0"},
        {{"jid", 13}, "Unsupported joint type in pulse object: distance"},
        {{"jid", 99}, "Missing joint in pulse: 99"},
        {{"period", 0}, "Wave period cannot be 0"},
    };
    for (const ErrorCase& c : cases) {
        Harness h;
        try {
            h.load(pulse(0.5, {c.change}));
            h.step();
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const GameError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

} // namespace
} // namespace marbellow::test
