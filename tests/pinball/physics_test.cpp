// The table plays like a pinball table: each flipper throws a ball from anywhere in its sweep, a
// full pull of the plunger runs the ball round the orbit, and balls as fast as the table makes
// them never pass through a wall or a flipper.

#include "table_fixture.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pinball_test {
namespace {

struct Flip {
    const char* name;
    b2Vec2 pivot;
    double side;   // +1 for the left flipper, which points right; -1 for the right one
    double pressX; // a point of its hit area
};

constexpr double kPressY = -1.2;
const Flip kFlips[] = {{"left", {-0.66, -1.05}, 1, -1.0}, {"right", {0.24, -1.05}, -1, 0.5}};

class PhysicsTest : public TableTest {
  protected:
    // Waits for the first ball to lie on the plunger; it is then the ball the tests move.
    void SetUp() override {
        TableTest::SetUp();
        waitForBallOnPlunger();
    }
    // Whether the ball stays on the table: inside the rim above the drain's floor, and below it
    // only in the drain's gap or the lane.
    static bool onTable(const b2Vec2& p) {
        const bool inRim = p.x > -1.5 && p.x < 1.1 && p.y < 1.6;
        return inRim && (p.y > -1.3 || draining(p) || p.x > 0.96);
    }
    static bool draining(const b2Vec2& p) { return p.y < -1.3 && p.x > -0.7 && p.x < 0.28; }
};

TEST_F(PhysicsTest, EachFlipperThrowsABallFromAnywhereInItsSweep) {
    const double id = data("ball").asNumber();
    for (const Flip& flip : kFlips) {
        for (double along : {0.12, 0.22, 0.3, 0.36}) {
            for (double angle : {-0.4, -0.1, 0.2}) {
                SCOPED_TRACE(std::string(flip.name) + " at " + std::to_string(along) + " m, " +
                             std::to_string(angle) + " rad");
                // Just above the bar's upper face at that angle of the sweep, at rest.
                const double a = flip.side > 0 ? angle : std::numbers::pi - angle;
                const double lift = 0.05 + 0.06;
                const double x =
                    flip.pivot.x + along * std::cos(a) - flip.side * lift * std::sin(angle);
                const double y = flip.pivot.y + along * std::sin(a) + lift * std::cos(angle);
                place(id, x, y);
                harness->press(flip.pressX, kPressY);
                double rise = 0, fastest = 0;
                for (int i = 0; i < 12; ++i) {
                    harness->frame();
                    const b2Vec2 v = ball().GetLinearVelocity();
                    rise = std::max(rise, static_cast<double>(v.y));
                    fastest = std::max(fastest, static_cast<double>(v.Length()));
                }
                harness->release(flip.pressX, kPressY);
                EXPECT_GT(rise, along * 10) << "thrown up, the faster the farther out";
                EXPECT_LT(fastest, 20) << "at a speed the table can hold";
                harness->frames(40);
            }
        }
    }
}

TEST_F(PhysicsTest, AFullPullRunsTheBallRoundTheOrbitAndAWeakOneLetsItFallBack) {
    launch(0.02);
    harness->runFor(harness->levelTime() + 3);
    EXPECT_EQ(harness->count("slide"), 0) << "too weak for the ramp";
    EXPECT_FALSE(isTrue(data("attempt")));
    EXPECT_LT(ball().GetPosition().y, -1.2) << "back on the plunger";

    launch();
    const double start = harness->levelTime();
    while (harness->count("slide") < 2 && harness->levelTime() < start + 4) {
        harness->frame();
        EXPECT_TRUE(onTable(ball().GetPosition()));
    }
    ASSERT_EQ(harness->count("slide"), 2) << "into the orbit at 28 and out of it at 39";
    EXPECT_TRUE(isTrue(data("attempt")));
    const b2Filter filter = ball().GetFixtureList()->GetFilterData();
    EXPECT_EQ(filter.categoryBits, 0x4) << "back on the playfield's layer";
    EXPECT_EQ(filter.maskBits, 0x2);
    EXPECT_LT(ball().GetPosition().x, -1.2) << "down the left chute";

    // Left alone with the pins down, it rolls off the flippers into the drain and is lost.
    setData("safety", false);
    const double launched = data("ball").asNumber();
    while (data("ball") == Value(launched) && harness->levelTime() < start + 30) {
        harness->frame();
    }
    EXPECT_FALSE(body(launched).IsEnabled()) << "lost";
    EXPECT_EQ(sounds("error"), 1);
    harness->runFor(harness->levelTime() + 1);
    EXPECT_EQ(data("ball"), Value(5557)) << "the next ball";
}

TEST_F(PhysicsTest, FastBallsNeverPassThroughAWallOrAFlipper) {
    const double id = data("ball").asNumber();
    for (const b2Vec2 from : {b2Vec2{-0.2, 0.0}, b2Vec2{-1.0, -0.7}, b2Vec2{0.6, 1.1}}) {
        for (int k = 0; k < 16; ++k) {
            const double a = 2 * std::numbers::pi * k / 16;
            SCOPED_TRACE(std::to_string(from.x) + ", " + std::to_string(from.y) + " at " +
                         std::to_string(a));
            place(id, from.x, from.y, 20 * std::cos(a), 20 * std::sin(a));
            for (int i = 0; i < 60; ++i) {
                harness->frame();
                ASSERT_TRUE(onTable(ball().GetPosition()))
                    << ball().GetPosition().x << ", " << ball().GetPosition().y;
                if (draining(ball().GetPosition())) {
                    break;
                }
            }
        }
    }
}

TEST_F(PhysicsTest, ABallShotDownAtARaisedFlipperBouncesOffItsBar) {
    const double id = data("ball").asNumber();
    const double up = 0.45; // the raised flipper's angle from level
    for (const Flip& flip : kFlips) {
        harness->press(flip.pressX, kPressY);
        harness->frames(20);
        for (double along : {0.08, 0.16, 0.24, 0.32}) {
            for (double speed : {10.0, 20.0}) {
                SCOPED_TRACE(std::string(flip.name) + " at " + std::to_string(along) + " m, " +
                             std::to_string(speed) + " m/s");
                const double x = flip.pivot.x + flip.side * along * std::cos(up);
                const double barY = flip.pivot.y + along * std::sin(up);
                place(id, x, barY + 0.5, 0, -speed);
                for (int i = 0; i < 8; ++i) {
                    harness->frame();
                    const b2Vec2 p = ball().GetPosition();
                    const double under =
                        flip.pivot.y + flip.side * (p.x - flip.pivot.x) * std::tan(up);
                    ASSERT_GT(p.y, under) << "through the bar after " << i + 1 << " steps";
                }
            }
        }
        harness->release(flip.pressX, kPressY);
        harness->frames(20);
    }
}

} // namespace
} // namespace pinball_test
