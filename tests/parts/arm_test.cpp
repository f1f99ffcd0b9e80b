/*
 * Swings four arms in one fixture world and checks the range and the period of each. SetUp turns
 * every row of kSwings into an oscillator tied to its joint by jid. The test then steps the world
 * for 20 seconds, collects each arm's extreme angles and its arrivals at the upper limit, and
 * judges them against the same row.
 */
#include "support/fixture_level.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace parts_test {
namespace {

// An arm of the fixture world and the oscillator settings of the level it stands for.
struct Swing {
    const char* name;
    double jid;
    const char* wave;
    double period, minspeed, maxspeed, acceleration, time;
    double lower, upper; // the joint's limits in the world file
};

const Swing kSwings[] = {
    {"pendulum (level 31)", 4, "sine", 2.6, -1.8, 1.8, 3, 0, -0.6, 0.6},
    {"rocker (level 10)", 6, "sine", 1.5, -1, 1, 20, 0.75, -0.15, 0.15},
    {"lever (level 2)", 3, "triangle", 2, -2, 2, 20, 0, -0.35, 0.35},
    {"upright (level 7)", 1, "sawtooth", 2, -1, 1, 20, 1, -0.2, 0.2},
};

// Box2D lets a joint press into its limit by up to its angular slop.
constexpr double kSlop = 2 * b2_pi / 180;

class ArmPart : public FixtureLevel {
  protected:
    void SetUp() override {
        auto objects = list({});
        for (const Swing& s : kSwings) {
            objects->push(rec({{"type", "oscillator"},
                               {"name", s.name},
                               {"jid", s.jid},
                               {"wave", s.wave},
                               {"period", s.period},
                               {"minspeed", s.minspeed},
                               {"maxspeed", s.maxspeed},
                               {"acceleration", s.acceleration},
                               {"time", s.time}}));
        }
        load("arm", objects);
    }
    // The cast is unchecked, so each jid in kSwings has to name a revolute joint.
    double angle(const Swing& s) {
        return static_cast<b2RevoluteJoint*>(lvl->world->getJoint(s.jid)->raw())->GetJointAngle();
    }
};

TEST_F(ArmPart, EachArmSwingsBetweenItsLimitsAtItsOscillatorsPeriod) {
    struct Seen {
        // Both start beyond any angle an arm can have, so the first measured step replaces them.
        double least = 1e9, most = -1e9;
        bool atTop = false;
        std::vector<int> arrivals; // steps at which the arm comes up to its upper limit
    };
    std::vector<Seen> seen(std::size(kSwings));
    // The first 360 steps, six seconds, are left out of the extremes and the arrivals, so the
    // start of the motion does not count.
    const int warmup = 60 * 6;
    for (int n = 0; n < 60 * 20; ++n) {
        step();
        for (std::size_t i = 0; i < std::size(kSwings); ++i) {
            const Swing& s = kSwings[i];
            const double a = angle(s);
            Seen& w = seen[i];
            // Two thresholds keep a tremble at the limit from counting as several arrivals: the
            // pendulum arrives above 0.59 and must drop below 0.55 before it can arrive again.
            // This is tracked during the warm-up too, so an arm already at its limit when
            // measuring begins is not taken for a new arrival.
            if (!w.atTop && a > s.upper - 0.01) {
                w.atTop = true;
                if (n >= warmup) {
                    w.arrivals.push_back(n);
                }
            } else if (w.atTop && a < s.upper - 0.05) {
                w.atTop = false;
            }
            if (n >= warmup) {
                w.least = std::min(w.least, a);
                w.most = std::max(w.most, a);
            }
        }
    }
    for (std::size_t i = 0; i < std::size(kSwings); ++i) {
        const Swing& s = kSwings[i];
        const Seen& w = seen[i];
        SCOPED_TRACE(s.name);
        EXPECT_GT(w.most, s.upper - 0.01) << "reaches its upper limit";
        // kSlop is about 0.035 rad, so the pendulum has to stay below 0.635.
        EXPECT_LT(w.most, s.upper + kSlop) << "does not break it";
        EXPECT_LT(w.least, s.lower + 0.01) << "reaches its lower limit";
        EXPECT_GT(w.least, s.lower - kSlop) << "does not break it";
        // The 840 measured steps have room for five arrivals even at the longest period, 156
        // steps. Without this check an arm with fewer than two arrivals would pass the loop below
        // untested.
        ASSERT_GE(w.arrivals.size(), 4u);
        for (std::size_t k = 1; k < w.arrivals.size(); ++k) {
            // At 60 steps a second the pendulum's arrivals lie 156 steps apart, the rocker's 90
            // and the other two arms' 120.
            EXPECT_NEAR(w.arrivals[k] - w.arrivals[k - 1], s.period * 60, 2)
                << "arrival " << k << " at step " << w.arrivals[k];
        }
    }
}

} // namespace
} // namespace parts_test
