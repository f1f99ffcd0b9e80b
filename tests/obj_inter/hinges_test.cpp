/*
 * Tests two hinged objects that work through a revolute joint's motor. A flipper gets a kick when
 * pressed and runs its motor in reverse until released. A door opens on a tap with its motor off,
 * waits, then closes with its motor on, and a wheel turns along with the open time. The tests set
 * the leaf's motion by hand and count steps at 60 a second, since the states follow each other by
 * time and by the leaf's angle.
 */
#include "obj/interactive/door.hpp"
#include "obj/interactive/flipper.hpp"
#include "support/harness.hpp"

#include <cmath>
#include <numbers>

namespace obj_test {
namespace {

using marbellow::obj::Door;
using marbellow::obj::Flipper;

class FlipperTest : public ObjTest {
  protected:
    // Flipper "up" leaves velocity out and so shows the default of 2, while "down" sets its own
    // 1.25.
    void SetUp() override {
        record({"flipperPress"});
        load("hinges.ser",
             list({rec({{"type", "flipper"}, {"name", "up"}, {"bid", 2}}),
                   rec({{"type", "flipper"}, {"name", "down"}, {"bid", 5}, {"velocity", 1.25}})}));
    }
};

TEST_F(FlipperTest, KickGoesAgainstTheMapsMotorWhileHeld) {
    struct Case {
        const char* name;
        double bid, x, y, mapSpeed, velocity;
    };
    for (const Case& c : {Case{"up", 2, -1, 0, 3, 2}, Case{"down", 5, -1, -1.5, -3, 1.25}}) {
        SCOPED_TRACE(c.name);
        Flipper& f = object<Flipper>(c.name);
        b2Body* b = bodyById(c.bid)->raw();
        auto* joint = static_cast<b2RevoluteJoint*>(f.joint->raw());
        // The kick opposes the map's motor: a map speed of 3 gives an impulse of -2 times the mass
        // for "up", and -3 gives a positive one for "down".
        const double sign = c.mapSpeed > 0 ? -1 : 1;
        EXPECT_NEAR(f.impulse, b->GetMass() * c.velocity * sign, 1e-6);
        // Both cases share one level and one list of sounds, so the count is taken before the
        // press and compared with one more.
        const std::size_t flips = sounds("flip").size();
        const double w = b->GetAngularVelocity();
        press(1, c.x, c.y);
        EXPECT_EQ(f.state, "pressed");
        // An angular impulse changes the spin by the impulse divided by the inertia. The check
        // reads it before a step lets the motor or gravity act.
        EXPECT_NEAR(b->GetAngularVelocity() - w, f.impulse / b->GetInertia(), 1e-4);
        EXPECT_FLOAT_EQ(joint->GetMotorSpeed(), static_cast<float>(-c.mapSpeed));
        EXPECT_EQ(sounds("flip").size(), flips + 1);
        ASSERT_FALSE(events("flipperPress").empty());
        EXPECT_EQ(events("flipperPress").back()->args[0].ref().get(), &f);
        step(10);
        release(1, c.x, c.y);
        EXPECT_EQ(f.state, "idle");
        EXPECT_FLOAT_EQ(joint->GetMotorSpeed(), static_cast<float>(c.mapSpeed));
    }
    EXPECT_EQ(events("flipperPress").size(), 2u);
}

class DoorTest : public ObjTest {
  protected:
    void SetUp() override {
        load("hinges.ser",
             list({rec({{"type", "door"}, {"name", "door"}, {"bid", 3}, {"wheel", 4}})}));
    }
    Door& door() { return object<Door>("door"); }
    b2Body* leaf() { return bodyById(3)->raw(); }
    b2RevoluteJoint* hinge() { return static_cast<b2RevoluteJoint*>(door().joint->raw()); }
    // Turns the leaf about its hinge at w rad/s.
    void spin(float w) {
        leaf()->SetAngularVelocity(w);
        // Setting the spin alone would turn the leaf about its centre of mass. The added velocity
        // is that of the centre circling the body's origin at the hinge: with the centre 0.5 below
        // it, w = 1 gives (0.5, 0).
        leaf()->SetLinearVelocity(b2Cross(w, leaf()->GetWorldCenter() - leaf()->GetPosition()));
    }
    void tap() {
        // The point is fixed in the leaf's own frame, so the tap still hits when the door stands
        // at an angle.
        const b2Vec2 p = leaf()->GetWorldPoint(b2Vec2(0, -0.4f));
        press(1, p.x, p.y);
        release(1, p.x, p.y);
    }
    // Steps until the door is in the state, at most `limit` steps; the steps taken.
    int stepUntil(const char* state, int limit) {
        // A result equal to the limit can mean that the state was never reached, so callers
        // compare the count with a smaller number or an expected time.
        int n = 0;
        while (door().state != state && n < limit) {
            step();
            ++n;
        }
        return n;
    }
};

TEST_F(DoorTest, OpensClosesAndShutsOnItsOwn) {
    EXPECT_EQ(door().state, "closed");
    tap();
    EXPECT_EQ(door().state, "open");
    EXPECT_FALSE(hinge()->IsMotorEnabled());
    ASSERT_EQ(sounds("dooropen").size(), 1u);
    spin(1);
    step(60);
    // After 60 of the 120 steps that the door stays open, the wheel has made half of its half
    // turn, which is pi / 2.
    EXPECT_NEAR(bodyById(4)->raw()->GetAngle(), std::numbers::pi / 2, 0.03);
    const int open = stepUntil("closing", 200);
    EXPECT_NEAR(open, 60, 1);
    EXPECT_TRUE(hinge()->IsMotorEnabled());
    ASSERT_EQ(sounds("doorclose").size(), 1u);
    // The source is kept here because the door drops its own pointer when it shuts, and the test
    // still has to see that the sound was stopped.
    auto creak = sounds("doorclose")[0]->source;
    EXPECT_LT(stepUntil("closed", 400), 400);
    EXPECT_FALSE(door().time.has_value());
    ASSERT_EQ(sounds("doorshut").size(), 1u);
    EXPECT_NEAR(sounds("doorshut")[0]->factor, 0.5, 1e-6);
    EXPECT_EQ(creak->state, RecordingSource::State::stopped);
    EXPECT_EQ(door().creak, nullptr);
    EXPECT_NEAR(bodyById(4)->raw()->GetAngle(), std::numbers::pi, 1e-5);
}

TEST_F(DoorTest, HeldDoorStaysOpenAndItsWheelStandsStill) {
    press(1, 1.5, -0.4);
    step(240);
    EXPECT_EQ(door().state, "open");
    // Holding the door keeps its time at 0, so even after 4 s it has not begun to close. The full
    // 120 steps are counted from the release.
    EXPECT_DOUBLE_EQ(*door().time, 0);
    EXPECT_FLOAT_EQ(bodyById(4)->raw()->GetAngle(), 0);
    release(1, 1.5, -0.4);
    EXPECT_NEAR(stepUntil("closing", 200), 120, 1);
}

TEST_F(DoorTest, TappingAClosingDoorOpensItAgain) {
    tap();
    spin(1);
    stepUntil("closing", 200);
    tap();
    EXPECT_EQ(door().state, "open");
    EXPECT_EQ(sounds("dooropen").size(), 2u);
}

TEST_F(DoorTest, BlockedDoorReopensAfterCloseTimeAndWait) {
    tap();
    int closing = 0;
    int reopened = -1;
    for (int i = 0; i < 60 * 10 && reopened < 0; ++i) {
        // The leaf is put back at 1 rad and stopped before each step, so the motor cannot bring it
        // shut and the closing has to run out of time.
        leaf()->SetTransform(leaf()->GetPosition(), 1);
        spin(0);
        step();
        if (door().state == "closing") {
            ++closing;
        } else if (closing > 0) {
            // Holds the number of closing steps once the door has left that state; -1 until then
            // keeps the loop running. The expected 360 steps are 6 s.
            reopened = closing;
        }
    }
    EXPECT_NEAR(reopened, 360, 2);
    EXPECT_EQ(sounds("dooropen").size(), 2u);
    EXPECT_EQ(door().state, "open");
}

TEST_F(DoorTest, LevelCloseStartsClosingAtOnce) {
    tap();
    spin(1);
    step(30);
    // Only 30 steps have passed, well before the usual 120, so the change comes from the call and
    // not from the timer.
    door().callMethod("close", {});
    EXPECT_EQ(door().state, "closing");
    EXPECT_DOUBLE_EQ(*door().time, 0);
}

TEST_F(DoorTest, SwingCreaksAtATurnOnHalfTheDraws) {
    struct Case {
        std::int64_t draw;
        std::size_t high;
    };
    for (const Case& c : {Case{1, 1}, Case{2, 0}}) {
        SCOPED_TRACE(c.draw);
        played.clear();
        // The scripted draw decides the creak: 1 plays it and 2 keeps the door silent.
        random.integers = {c.draw};
        door().shut();
        tap();
        for (int i = 0; i < 20; ++i) {
            spin(3);
            step();
        }
        EXPECT_GT(hinge()->GetJointAngle(), 0.6);
        // Twenty steps at 3 rad/s open the leaf by up to 1 rad. Reversing the spin then makes the
        // turn at which a creak may sound.
        spin(-3);
        step();
        EXPECT_EQ(sounds("doorcreakhigh").size(), c.high);
        EXPECT_TRUE(sounds("doorcreaklow").empty());
        // Returns the leaf to angle 0, so the next case, which begins by shutting the door, starts
        // from the closed position.
        leaf()->SetTransform(leaf()->GetPosition(), 0);
    }
}

} // namespace
} // namespace obj_test
