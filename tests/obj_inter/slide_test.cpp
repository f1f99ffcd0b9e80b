/*
 * Checks two pointer-driven objects that share one fixture world: a slider that is pulled along
 * with a mouse joint, and a drag that turns its body with a torque. Tests load the level
 * themselves through loadWith, because the slider's stick flag varies. Loops over several cases
 * tear the old level down first. Some tests set velocities directly on the Box2D bodies to reach
 * an exact speed without simulating a pull.
 */
#include "obj/interactive/drag.hpp"
#include "obj/interactive/slider.hpp"
#include "support/harness.hpp"

#include <cmath>
#include <numbers>

namespace obj_test {
namespace {

using marbellow::obj::Drag;
using marbellow::obj::Slider;

class SlideTest : public ObjTest {
  protected:
    // The slider is listed before the drag, and the tests rely on that: index 0 of the "slider"
    // sounds is the slider's loop, index 1 the drag's.
    void loadWith(bool stick) {
        load("slide.ser",
             list({rec({{"type", "slider"}, {"name", "s"}, {"bid", 2}, {"stick", stick}}),
                   rec({{"type", "drag"}, {"name", "d"}, {"bid", 3}})}));
    }
    Slider& slider() { return object<Slider>("s"); }
    Drag& drag() { return object<Drag>("d"); }
    b2Body* block() { return bodyById(2)->raw(); }
    b2Body* wheel() { return bodyById(3)->raw(); }
};

TEST_F(SlideTest, SliderFollowsThePointerAndStickyOnesLockWhenLetGo) {
    for (bool stick : {false, true}) {
        SCOPED_TRACE(stick);
        // No level exists on the first pass, as this fixture has no SetUp that loads one.
        if (lvl) {
            TearDown();
        }
        loadWith(stick);
        press(1, 0, -1);
        move(1, 0.6, -1);
        step(60);
        EXPECT_NEAR(block()->GetPosition().x, 0.6, 0.05);
        EXPECT_FLOAT_EQ(block()->GetLinearDamping(), 0.5f);
        release(1, 0.6, -1);
        EXPECT_EQ(slider().mjoint, nullptr);
        // A push after the release tells the two kinds apart. Box2D divides the speed by 1 +
        // damping * dt per step: 5000 / 60 shrinks 2 to about 0.02 in one step, while 0.5 leaves
        // about 1.7 after 20.
        block()->SetLinearVelocity(b2Vec2(-2, 0));
        step(20);
        EXPECT_FLOAT_EQ(block()->GetLinearDamping(), stick ? 5000.0f : 0.5f);
        if (stick) {
            EXPECT_LT(block()->GetLinearVelocity().Length(), 0.01);
        } else {
            EXPECT_LT(block()->GetLinearVelocity().x, -1);
        }
    }
}

TEST_F(SlideTest, SliderLoopFallsOverItsFadeTime) {
    for (bool stick : {false, true}) {
        SCOPED_TRACE(stick);
        if (lvl) {
            TearDown();
            played.clear();
        }
        loadWith(stick);
        auto loop = sounds("slider")[0]->source;
        press(1, 0, -1);
        block()->SetLinearVelocity(b2Vec2(6, 0));
        step();
        EXPECT_FLOAT_EQ(loop->volume(), 1);
        block()->SetLinearVelocity(b2Vec2(0, 0));
        block()->SetTransform(block()->GetPosition(), 0);
        // Ends the hold directly, without a release from the input, so the fade is measured from a
        // full volume of 1.
        slider().callMethod("endTouch", {});
        const double fade = stick ? 0.1 : 0.3;
        step();
        // The volume falls linearly: one step takes off 1/6 for a sticky slider (0.1 s) and 1/18
        // for a loose one (0.3 s).
        EXPECT_NEAR(slider().volume, 1 - (1.0 / 60) / fade, 1e-6);
        // 6 or 18 further steps on top of the one already taken, so rounding cannot leave a
        // remainder above 0.
        const int steps = static_cast<int>(std::ceil(fade * 60));
        step(steps);
        EXPECT_EQ(slider().volume, 0);
    }
}

TEST_F(SlideTest, SliderThumpsAtEitherEnd) {
    loadWith(false);
    for (float speed : {-3.0f, 3.0f}) {
        SCOPED_TRACE(speed);
        // Drops the thump of the other end, so the count below belongs to this direction.
        played.clear();
        block()->SetLinearVelocity(b2Vec2(speed, 0));
        for (int i = 0; i < 120 && sounds("plungerstop").empty(); ++i) {
            step();
        }
        ASSERT_EQ(sounds("plungerstop").size(), 1u);
        EXPECT_GT(sounds("plungerstop")[0]->factor, 0.2);
        // At 3 units a second a step covers 0.05, and ten times that is the 0.5 bound; the small
        // margin absorbs float rounding.
        EXPECT_LE(sounds("plungerstop")[0]->factor, 0.5 + 1e-6);
        step(30);
        EXPECT_EQ(sounds("plungerstop").size(), 1u);
    }
}

TEST_F(SlideTest, SliderLoopPausesWithTheLevel) {
    loadWith(false);
    auto loop = sounds("slider")[0]->source;
    press(1, 0, -1);
    pause();
    EXPECT_EQ(loop->state, RecordingSource::State::paused);
    // Pausing also ends the hold, and the unpause below resumes the loop without grabbing the
    // block again.
    EXPECT_EQ(slider().state, "idle");
    EXPECT_EQ(slider().mjoint, nullptr);
    lvl->callObjects(marbellow::obj::Call::unpause);
    EXPECT_EQ(loop->state, RecordingSource::State::playing);
}

TEST_F(SlideTest, DragTorqueFollowsThePointersTurn) {
    struct Case {
        double from, to; // pointer angles around the anchor, degrees
        double share;    // of the full force
    };
    // The share grows with the turn and is full from 10 degrees: 5 gives 0.5, 20 is capped at 1.
    // From 179 to -179 is a turn of 2 degrees across the seam, so 0.2 and not a large negative
    // turn.
    for (const Case& c : {Case{0, 5, 0.5}, Case{0, 20, 1}, Case{0, -20, -1}, Case{30, 30, 0},
                          Case{179, -179, 0.2}}) {
        SCOPED_TRACE(c.to);
        if (lvl) {
            TearDown();
        }
        loadWith(false);
        const double r = 0.3;
        // Points on a circle of radius 0.3 around the anchor at (0, 1).
        auto at = [r](double deg) {
            const double a = deg * std::numbers::pi / 180;
            return std::pair{r * std::cos(a), 1 + r * std::sin(a)};
        };
        const auto [x0, y0] = at(c.from);
        const auto [x1, y1] = at(c.to);
        press(1, x0, y0);
        move(1, x1, y1);
        // The torque of this step acts during the next one.
        step(2);
        // Torque over inertia is the angular acceleration; it acts for a single step of 1/60 s.
        const double expected = drag().force * c.share / wheel()->GetInertia() / 60;
        EXPECT_NEAR(wheel()->GetAngularVelocity(), expected, 1e-3);
        // The target is the pointer's absolute angle around the anchor, not the turn since the
        // press.
        EXPECT_NEAR(*drag().target, std::atan2(y1 - 1, x1), 1e-9);
    }
}

TEST_F(SlideTest, DragLoopFollowsTheTurningSpeed) {
    loadWith(false);
    auto loop = sounds("slider")[1]->source;
    wheel()->SetAngularVelocity(12);
    step();
    EXPECT_FLOAT_EQ(loop->volume(), 1);
    EXPECT_FLOAT_EQ(loop->pitch(), 2);
    wheel()->SetAngularVelocity(5);
    step();
    // The slower spin asks for a lower volume, but the loop may fall by only 1/18 per step, so it
    // is still at about 0.944.
    EXPECT_NEAR(drag().volume, 1 - (1.0 / 60) / 0.3, 1e-6);
    // The loop is placed at the body through the level's sound event.
    EXPECT_TRUE(loop->placed);
}

} // namespace
} // namespace obj_test
