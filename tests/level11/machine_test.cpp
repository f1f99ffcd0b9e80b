// Level 11's motors as its world joins them to the machine: the first wheel (body 3) turns a
// quarter every 2 s on joint 1, the second (body 6) a quarter every 4 s on joint 2, both held
// still between their runs, and the tray (body 16) on the slow oscillator of joint 6 lies tilted
// left for the first half of each 8 s and right for the second.

#include "core/level/level.hpp"
#include "support/playthrough.hpp"

#include <box2d/box2d.h>
#include <gtest/gtest.h>
#include <numbers>

namespace level11_test {
namespace {

using namespace marbellow;

constexpr double kQuarter = std::numbers::pi / 2;

double angle(LevelHarness& harness, double body) {
    return harness.level().world->getBody(body)->raw()->GetAngle();
}

TEST(Level11Machine, TheWheelsStepAQuarterAtTheirPulsesAndTheTrayTiltsEachWayInTurn) {
    LevelHarness harness({320, 180});
    harness.setDrawing(false);
    harness.start("11");
    const double wheel3 = angle(harness, 3);
    const double wheel6 = angle(harness, 6);
    const double tray = angle(harness, 16);

    struct Sample {
        double at;       // seconds of play
        int quarters3;   // quarter turns of body 3 done by then
        int quarters6;   // and of body 6
        double trayTilt; // the tray's angle, + for its left end down
    };
    const Sample samples[] = {
        {1.5, 1, 1, 0.2}, {3.0, 2, 1, 0.2}, {5.5, 3, 2, -0.2}, {7.5, 4, 2, -0.2}, {9.5, 5, 3, 0.2},
    };
    double played = 0;
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.at);
        playScript(harness, {}, s.at - played);
        played = s.at;
        EXPECT_NEAR(angle(harness, 3) - wheel3, s.quarters3 * kQuarter, 0.05);
        EXPECT_NEAR(angle(harness, 6) - wheel6, s.quarters6 * kQuarter, 0.05);
        EXPECT_NEAR(angle(harness, 16) - tray, s.trayTilt, 0.03);
    }
}

} // namespace
} // namespace level11_test
