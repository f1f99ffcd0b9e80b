/*
 * Plays a plunger through scripted pointers and checks the spring, the launch and the sounds. A
 * test presses the head of body 2, drags it down against its motor and ends the hold by a release,
 * a pause or a pointer that vanishes. The hold shows as state "dragging" with a mouse joint and
 * the motor off; ending it returns the plunger to "idle" and kicks the head upwards. Sounds are
 * read from the harness's record, which survives a reload.
 */
#include "obj/interactive/plunger.hpp"
#include "support/harness.hpp"

#include <cmath>

namespace obj_test {
namespace {

using marbellow::obj::Plunger;

class PlungerTest : public ObjTest {
  protected:
    void SetUp() override {
        load("plunger.ser", list({rec({{"type", "plunger"}, {"name", "p"}, {"bid", 2}})}));
    }
    Plunger& plunger() { return object<Plunger>("p"); }
    // Looked up afresh on each call, because a reload replaces the body and would leave a stored
    // pointer dangling.
    b2Body* head() { return bodyById(2)->raw(); }
    // Presses the head and drags the pointer to (0, y), stepping until the head settles.
    void pullTo(double y) {
        // Press and move share x = 0.1, so the pull is purely vertical; 120 steps are two seconds.
        press(1, 0.1, -1);
        move(1, 0.1, y);
        step(120);
    }
};

TEST_F(PlungerTest, CreationSetsTheSpringAndASilentLoop) {
    Plunger& p = plunger();
    auto* joint = static_cast<b2PrismaticJoint*>(p.joint->raw());
    EXPECT_DOUBLE_EQ(p.retracted, -0.5);
    EXPECT_NEAR(p.idle, 0, 1e-6);
    // A positive motor speed drives the translation up towards this limit, so the motor brings the
    // head back to its idle position.
    EXPECT_FLOAT_EQ(joint->GetUpperLimit(), static_cast<float>(p.idle));
    EXPECT_TRUE(joint->IsMotorEnabled());
    EXPECT_FLOAT_EQ(joint->GetMotorSpeed(), 2);
    EXPECT_NEAR(p.force, head()->GetMass() * 20, 1e-4);
    EXPECT_EQ(p.state, "idle");
    ASSERT_EQ(sounds("plungerslide").size(), 1u);
    EXPECT_TRUE(sounds("plungerslide")[0]->source->looping);
    EXPECT_EQ(sounds("plungerslide")[0]->source->volume(), 0);
}

TEST_F(PlungerTest, LaunchSpeedFollowsThePull) {
    struct Case {
        double pointerY;
        double minV, maxV; // launch strength bounds
    };
    bool first = true;
    // The grab is at y = -1 and the travel is 0.5 long: -1 pulls nothing, -1.25 pulls half of it,
    // and -3 lies far past the back stop.
    for (const Case& c : {Case{-1, 0, 0.02}, Case{-1.25, 0.4, 0.6}, Case{-3, 0.98, 1}}) {
        SCOPED_TRACE(c.pointerY);
        // gtest has already run SetUp for the first case. Later ones rebuild the level and empty
        // the sound record, which TearDown keeps and the count of one launch sound relies on.
        if (!first) {
            TearDown();
            played.clear();
            SetUp();
        }
        first = false;
        pullTo(c.pointerY);
        Plunger& p = plunger();
        EXPECT_EQ(p.state, "dragging");
        EXPECT_FALSE(static_cast<b2PrismaticJoint*>(p.joint->raw())->IsMotorEnabled());
        const double t = p.joint->getJointPosition();
        // Share of the travel that is pulled back: at t = -0.25 with retracted -0.5 and idle 0 it
        // is 1 - 0.25 / 0.5 = 0.5.
        const double v = 1 - std::clamp((t - p.retracted) / (p.idle - p.retracted), 0.0, 1.0);
        EXPECT_GE(v, c.minV);
        EXPECT_LE(v, c.maxV);
        const double before = head()->GetLinearVelocity().y;
        release(1, 0.1, c.pointerY);
        // No step runs between the two readings, so the difference is the launch kick alone, even
        // if the head was still drifting.
        EXPECT_NEAR(head()->GetLinearVelocity().y - before, 12 * v, 1e-3);
        EXPECT_EQ(p.state, "idle");
        EXPECT_EQ(p.mjoint, nullptr);
        EXPECT_TRUE(static_cast<b2PrismaticJoint*>(p.joint->raw())->IsMotorEnabled());
        ASSERT_EQ(sounds("plunger").size(), 1u);
        EXPECT_NEAR(sounds("plunger")[0]->factor, v, 1e-9);
    }
}

TEST_F(PlungerTest, LevelSeesEndTouchBeforeTheLaunch) {
    double speedSeen = -1;
    pullTo(-3);
    lvl->events["endTouch"] = [&](marbellow::Level&, std::span<const Value>) {
        speedSeen = head()->GetLinearVelocity().Length();
        // The handler runs inside the release call, while the plunger still holds the head; the
        // kick comes after it returns.
        EXPECT_EQ(plunger().state, "dragging");
        return Value();
    };
    EXPECT_LT(plunger().translation, plunger().retracted + 0.1);
    release(1, 0, -3);
    EXPECT_LT(speedSeen, 0.5);
    EXPECT_GT(head()->GetLinearVelocity().y, 11);
}

TEST_F(PlungerTest, ThumpPlaysOnceAtTheBackWithTheLastStepsTravel) {
    press(1, 0, -1);
    move(1, 0, -3);
    double before = plunger().translation;
    double travel = -1;
    // Sampling before each step leaves in `travel` the distance of the very step that set off the
    // thump; the bound ends the loop if none comes.
    for (int i = 0; i < 120 && sounds("plungerstop").empty(); ++i) {
        before = plunger().translation;
        step();
        travel = std::abs(before - plunger().translation);
    }
    ASSERT_EQ(sounds("plungerstop").size(), 1u);
    EXPECT_NEAR(sounds("plungerstop")[0]->factor, travel * 10, 1e-9);
    EXPECT_LT(plunger().translation, -0.475);
    step(60);
    EXPECT_EQ(sounds("plungerstop").size(), 1u);
    // Back over the mark and in again: a second thump.
    move(1, 0, -1.3);
    // The pointer is now 0.3 below the grab point, so the head heads for about -0.3, well above
    // the mark near -0.475.
    step(60);
    move(1, 0, -3);
    step(60);
    EXPECT_EQ(sounds("plungerstop").size(), 2u);
}

TEST_F(PlungerTest, SlidingLoopIsAudibleOnlyWhileDragging) {
    auto loop = sounds("plungerslide")[0]->source;
    press(1, 0, -1);
    move(1, 0, -3);
    step(5);
    EXPECT_GT(loop->volume(), 0);
    release(1, 0, -3);
    EXPECT_EQ(loop->volume(), 0);
    // Same order as TearDown, which then finds no level and skips its own unload.
    game->unload(lvl);
    lvl.reset();
    EXPECT_EQ(loop->state, RecordingSource::State::stopped);
}

TEST_F(PlungerTest, PauseLaunchesAndFreesTheHead) {
    pullTo(-3);
    pause();
    EXPECT_EQ(plunger().state, "idle");
    EXPECT_TRUE(plunger().touch.isNil());
    EXPECT_GT(head()->GetLinearVelocity().y, 11);
    // The release that went to the pause menu is gone; the next press is taken.
    step(60);
    // A second id, since the input was never told that pointer 1 went up.
    press(2, 0, -1);
    EXPECT_EQ(plunger().state, "dragging");
}

TEST_F(PlungerTest, LostPointerLaunchesAndHoldsUntilItsRelease) {
    // The pinball scene's mouse mode: the hook is called directly and `touch` set by hand, for a
    // pointer whose position the input does not know.
    Plunger& p = plunger();
    p.beginTouch(0, -1);
    p.touch = Value("right");
    // The input has no position for "right", so this step ends the hold and launches.
    step();
    EXPECT_EQ(p.state, "idle");
    ASSERT_EQ(sounds("plunger").size(), 1u);
    // The plunger still remembers "right" in `touch`, so another pointer cannot take it until that
    // id is released.
    press(1, 0, -1);
    EXPECT_EQ(p.state, "idle");
    marbellow::obj::CallArgs args;
    const Value id("right");
    args.id = &id;
    // The plunger claims the late release and clears `touch`, but does not launch again: the sound
    // count stays at one.
    EXPECT_EQ(lvl->callObjects(marbellow::obj::Call::release, args), &p);
    EXPECT_TRUE(p.touch.isNil());
    EXPECT_EQ(sounds("plunger").size(), 1u);
}

} // namespace
} // namespace obj_test
