/*
 * Rides a ball round three quarters of a turn on a motor-driven wheel and compares the hook
 * carrying it with its ideal place on the circle at three stops. The fixture owns the world and
 * steps it with the default iteration counts, while a running step count and the worst gondola
 * tilt carry over from stop to stop. The tilt is judged once, at the end, over the whole ride.
 */
#include "defs/options.hpp"
#include "support/fixture_worlds.hpp"
#include "utils/host/b2d/ser.hpp"
#include "utils/host/b2d/world.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>

namespace marbellow::b2d {
namespace {

constexpr double pi = std::numbers::pi;
constexpr Id wheel = 31, hook = 56, ball = 55;
constexpr double centreY = 0.2, radius = 0.85, hanger = 0.3;

// The fixture's wheel turns anticlockwise at 0.5 rad/s with the ball in the hook at the bottom.
class FerrisWheel : public ::testing::Test {
  protected:
    void SetUp() override {
        loadText(world, test::fixtureWorldText("ferris_wheel.ser"), "lvl/ser/ferris_wheel.ser");
    }
    void run(double seconds) {
        // The cast drops part of a step: pi seconds are 188.5 steps, of which 188 run. Over three
        // stops that loses about 1.5 steps, or 0.013 rad of turn, well within the tolerance.
        for (int n = 0; n < static_cast<int>(seconds * 60); ++n) {
            world.step(1.0 / 60, static_cast<int>(defaults.viterations),
                       static_cast<int>(defaults.piterations));
            ++steps;
            // The wheel starts at full speed: its first second swings the gondolas.
            for (Id id = 32; steps > 60 && id <= 56; id = id == 54 ? hook : id + 1) {
                // The ids run from 32 to 54 and then jump to 56, because 55 is the ball, whose
                // angle says nothing about a gondola hanging straight.
                worstTilt = std::max(worstTilt, std::abs(double(body(id)->GetAngle())));
            }
        }
    }
    const b2Body* body(Id id) const { return world.getBody(id)->raw(); }

    World world;
    const Options defaults;
    double worstTilt = 0;
    int steps = 0;
};

TEST_F(FerrisWheel, CarriesTheBallInItsHookOverTheTopWithEveryGondolaHanging) {
    struct Stop {
        const char* where;
        double seconds; // since the start
        double turn;    // of the hook's pin from the bottom, anticlockwise
    };
    const Stop stops[] = {{"a quarter turn", pi, pi / 2},
                          {"at the top", 2 * pi, pi},
                          {"three quarters", 3 * pi, 3 * pi / 2}};
    double done = 0;
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.where);
        run(stop.seconds - done);
        done = stop.seconds;
        EXPECT_NEAR(body(wheel)->GetAngle(), stop.turn, 0.1);
        // The turn is counted from the bottom, which lies at -pi / 2 on the circle. At the top u
        // is pi / 2, so the hook should be at y = 0.2 + 0.85 - 0.3 = 0.75.
        const double u = -pi / 2 + stop.turn;
        const b2Vec2 cup = body(hook)->GetPosition();
        EXPECT_NEAR(cup.x, radius * std::cos(u), 0.06);
        EXPECT_NEAR(cup.y, centreY + radius * std::sin(u) - hanger, 0.06);
        const b2Vec2 held = body(ball)->GetPosition() - cup;
        EXPECT_NEAR(held.x, 0, 0.05) << "the ball rides in the cup";
        EXPECT_NEAR(held.y, 0.1, 0.02) << "the ball rides in the cup";
    }
    EXPECT_LT(worstTilt, 0.3) << "each gondola hangs under its pin";
}

} // namespace
} // namespace marbellow::b2d
