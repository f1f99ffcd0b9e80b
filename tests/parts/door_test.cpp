/*
 * Takes one tapped door through its whole cycle, from closed to open, closing and closed again,
 * and checks the hinge angle, the wheel and the sounds along the way. The helpers act on the
 * leaf's body and read the state the door object reports. The checks must stay in this order,
 * since the expected step counts run on from the tap.
 */
#include "obj/interactive/door.hpp"
#include "support/fixture_level.hpp"

#include <cmath>
#include <numbers>

namespace parts_test {
namespace {

using marbellow::obj::Door;

constexpr double kOpenTime = 2;
constexpr double kCloseTime = 4;
constexpr double kWheel = 36;
constexpr double kLeaf = 41;

class DoorPart : public FixtureLevel {
  protected:
    void SetUp() override {
        load("door",
             list({rec({{"type", "door"}, {"name", "door"}, {"bid", kLeaf}, {"wheel", kWheel}})}));
    }
    Door& door() { return object<Door>("door"); }
    double hingeAngle() {
        return static_cast<b2RevoluteJoint*>(door().joint->raw())->GetJointAngle();
    }
    void tap() {
        // The point is fixed in the leaf's own frame, so the tap lands on the leaf at whatever
        // angle it hangs.
        const b2Vec2 p = body(kLeaf)->GetWorldPoint(b2Vec2(0, -0.6f));
        press(p.x, p.y);
        release(p.x, p.y);
    }
    // The ball's push: the leaf turns open about its hinge at w rad/s.
    void push(float w) {
        b2Body* leaf = body(kLeaf);
        leaf->SetAngularVelocity(w);
        // Spin alone would turn the leaf about its centre of mass and leave the hinge to correct
        // it, so the centre also gets the speed that turning about the body's origin implies.
        leaf->SetLinearVelocity(b2Cross(w, leaf->GetWorldCenter() - leaf->GetPosition()));
    }
    // Steps until the door is in the state, at most `limit` steps; the steps taken.
    int stepsUntil(const char* state, int limit) {
        int n = 0;
        // A door that never gets there returns `limit`, so a caller's bound must lie below its
        // limit for the check to fail.
        while (door().state != state && n < limit) {
            step();
            ++n;
        }
        return n;
    }
};

TEST_F(DoorPart, ATappedDoorSwingsOpenTurnsItsWheelAndShutsWithinItsCloseTime) {
    step(10);
    EXPECT_EQ(door().state, "closed");
    EXPECT_NEAR(hingeAngle(), 0, 0.01) << "hangs closed at its start angle";
    tap();
    ASSERT_EQ(door().state, "open");
    push(3);
    step(20);
    EXPECT_GT(hingeAngle(), 0.5) << "swings freely";
    // Twenty steps are a third of a second, a sixth of the open time, so the wheel has made a
    // sixth of its half turn, about 0.52 rad.
    EXPECT_NEAR(body(kWheel)->GetAngle(), 20.0 / 60 / kOpenTime * std::numbers::pi, 0.03);
    EXPECT_NEAR(stepsUntil("closing", 200), (kOpenTime * 60) - 20, 1);
    EXPECT_NEAR(body(kWheel)->GetAngle(), std::numbers::pi, 1e-5) << "half a turn when open ends";
    EXPECT_LT(stepsUntil("closed", 600), kCloseTime * 60);
    EXPECT_LT(std::abs(hingeAngle()), 2.5 * std::numbers::pi / 180);
    EXPECT_EQ(playedCount("dooropen"), 1u);
    EXPECT_EQ(playedCount("doorclose"), 1u);
    EXPECT_EQ(playedCount("doorshut"), 1u) << "its motor is fast enough to be heard shutting";
    step(120);
    EXPECT_EQ(door().state, "closed") << "stays shut";
}

} // namespace
} // namespace parts_test
