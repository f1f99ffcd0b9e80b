/*
 * Drives three joints, two slides and a swinging arm, each from its own triangle-wave oscillator,
 * and checks how far they travel and that one pushes a ball. SetUp loads a fresh level before each
 * test, so the steps count from the start of the wave. Each step is 1/60 s of level time.
 */
#include "support/fixture_level.hpp"

#include <algorithm>

namespace parts_test {
namespace {

using marbellow::TablePtr;

constexpr double kTravel = 0.4;
constexpr double kSwing = 0.6;

// The oscillator of level 2's pistons: a triangle wave of 2 s between -2 and 2 (m/s or rad/s).
TablePtr oscillator(double jid) {
    return rec({{"type", "oscillator"},
                {"jid", jid},
                {"wave", "triangle"},
                {"period", 2},
                {"minspeed", -2},
                {"maxspeed", 2},
                {"acceleration", 20}});
}

class PistonPart : public FixtureLevel {
  protected:
    void SetUp() override { load("piston", list({oscillator(3), oscillator(6), oscillator(1)})); }
    double position(double jid) const { return lvl->world->getJoint(jid)->getJointPosition(); }
};

TEST_F(PistonPart, DrivenByTheOscillatorEachStrikesBothEndsAndNeverPassesThem) {
    struct Case {
        const char* name;
        double jid, travel, slack;
    };
    // A swinging arm's limit gives a little more under the motor than a slide's.
    const Case cases[] = {{"sliding along the floor", 3, kTravel, 0.02},
                          {"sliding down against gravity's return", 6, kTravel, 0.02},
                          {"swinging about its pivot", 1, kSwing, 0.05}};
    // The extremes start far outside the travel, so the first step replaces both.
    double low[3] = {1e9, 1e9, 1e9};
    double high[3] = {-1e9, -1e9, -1e9};
    // Six seconds cover three periods of the wave. Each positive half lasts 1 s at 1 on average
    // and would carry a joint about 1, more than 0.4 or 0.6, so the ends stop it.
    for (int n = 0; n < 6 * 60; ++n) {
        step();
        for (int i = 0; i < 3; ++i) {
            low[i] = std::min(low[i], position(cases[i].jid));
            high[i] = std::max(high[i], position(cases[i].jid));
        }
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_NEAR(low[i], 0, cases[i].slack);
        EXPECT_NEAR(high[i], cases[i].travel, cases[i].slack);
    }
}

TEST_F(PistonPart, ItsStrokePushesTheBallAway) {
    const double from = body(55)->GetPosition().x;
    step(60);
    EXPECT_GT(body(55)->GetPosition().x - from, 0.3);
}

} // namespace
} // namespace parts_test
