// Level 1's machine played headless through the real runner: its timetable, its chains, the
// ball held on the plunger while nobody plays and the plunger's scissors through a launch.

#include "level1_routes.hpp"
#include "obj/interactive/plunger.hpp"
#include "support/playthrough.hpp"

#include <algorithm>
#include <box2d/box2d.h>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <utility>

namespace level1_test {
namespace {

using namespace marbellow;

constexpr double kHeadX = -2.1;

b2Body* body(LevelHarness& harness, double id) {
    return harness.level().world->getBody(id)->raw();
}

// Any type other than revolute is cast to prismatic unchecked, so jid must name a joint of one of
// these two kinds.
bool motor(LevelHarness& harness, double jid) {
    b2Joint* joint = harness.level().world->getJoint(jid)->raw();
    return joint->GetType() == e_revoluteJoint
               ? static_cast<b2RevoluteJoint*>(joint)->IsMotorEnabled()
               : static_cast<b2PrismaticJoint*>(joint)->IsMotorEnabled();
}

void idle(LevelHarness& harness, double until) {
    playScript(harness, {}, until - harness.levelTime());
}

TEST(Level1Play, TimetableHoldsTheBallThenStartsTheMachine) {
    LevelHarness harness;
    harness.setDrawing(false);
    harness.start("1");
    harness.frame();
    // Joint 19 runs alone at first and has swapped with joints 2, 20 and 21 by 3.05 s. The ball,
    // body 55, is enabled somewhere between 2.4 and 2.55 s.
    EXPECT_TRUE(motor(harness, 19));
    EXPECT_FALSE(motor(harness, 2) || motor(harness, 20) || motor(harness, 21));
    EXPECT_FALSE(body(harness, 55)->IsEnabled());
    idle(harness, 2.4);
    EXPECT_FALSE(body(harness, 55)->IsEnabled());
    idle(harness, 2.55);
    EXPECT_TRUE(body(harness, 55)->IsEnabled());
    EXPECT_EQ(std::count(harness.sounds().begin(), harness.sounds().end(), "chargeup"), 1);
    idle(harness, 3.05);
    EXPECT_FALSE(motor(harness, 19));
    EXPECT_TRUE(motor(harness, 2) && motor(harness, 20) && motor(harness, 21));
}

TEST(Level1Play, ChainTranslationsStayWithinOnePeriodAndTheBallStaysOnThePlunger) {
    LevelHarness harness;
    harness.setDrawing(false);
    harness.start("1");
    harness.frame();
    // Sums absolute steps rather than comparing start and end, because a chain that wraps back
    // within its period can end where it began. Without this sum a chain standing still would pass
    // the range checks.
    double moved = 0;
    double last = harness.level().world->getJoint(20)->getJointPosition();
    while (harness.levelTime() < 20) {
        harness.frame();
        for (double jid : {20.0, 21.0}) {
            const double t = harness.level().world->getJoint(jid)->getJointPosition();
            ASSERT_GE(t, -1e-6) << jid << " at " << harness.levelTime();
            ASSERT_LE(t, 0.096 + 1e-6) << jid << " at " << harness.levelTime();
        }
        const double now = harness.level().world->getJoint(20)->getJointPosition();
        moved += std::abs(now - last);
        last = now;
    }
    EXPECT_GT(moved, 0.1) << "the chains run";
    EXPECT_NEAR(body(harness, 55)->GetPosition().x, kHeadX, 0.01);
    EXPECT_LT(body(harness, 55)->GetPosition().y, -0.5);
}

// The plunger's arm pairs from the base up.
constexpr std::pair<double, double> kStages[] = {{124, 125}, {118, 119}, {121, 122}, {116, 117}};

// Each stage's arms mirror each other and lean as at rest, the crossings stand over the head and
// the stages stack from the base up; empty when the scissors fold like an accordion.
std::string tangle(LevelHarness& harness) {
    // Lower than any real stage, so the first stage passes the height check.
    double below = -1e9;
    for (const auto& [a, b] : kStages) {
        const b2Body* left = body(harness, a);
        const b2Body* right = body(harness, b);
        // Body angles can build up whole turns; the remainder brings them into -pi to pi before
        // they are compared.
        const double lean = std::remainder(left->GetAngle(), 2 * std::numbers::pi);
        // Mirrored arms have angles that add up to pi. With left at 0.5 and right at 2.64 the
        // result is about -0.002, well within the 0.3 allowed.
        const double mirror = std::remainder(
            right->GetAngle() + left->GetAngle() - std::numbers::pi, 2 * std::numbers::pi);
        const std::string arm = "arm " + std::to_string(static_cast<int>(a));
        if (std::abs(left->GetPosition().x - kHeadX) > 0.05) {
            return arm + " left the plunger's axis";
        }
        if (std::abs(mirror) > 0.3) {
            return arm + " no longer mirrors its partner";
        }
        if (lean <= 0 || lean >= std::numbers::pi / 2) {
            return arm + " folded flat or crossed over";
        }
        // Equal heights fail too, so each stage must stand strictly above the one before it in
        // kStages.
        if (left->GetPosition().y <= below) {
            return arm + " fell below the stage under it";
        }
        below = left->GetPosition().y;
    }
    return {};
}

TEST(Level1Play, ThePlungerFoldsLikeAnAccordionThroughAFullPullAndTheLaunch) {
    // Drawing stays on here, unlike in the tests above, because the check hangs on the pictures
    // taken.
    LevelHarness harness({320, 180});
    harness.start("1");
    harness.frame();
    // Every frame from before the press until just before the ball reaches the exit.
    Pictures everyFrame;
    for (double t = 3.4; t < 6.6; t += 1.0 / 60) {
        everyFrame.times.push_back(t);
    }
    double deepest = 0;
    // A failed ASSERT returns from this callback only, so the playthrough goes on and later frames
    // can report faults too.
    everyFrame.taken = [&](double t, const platform::ImageData&) {
        const auto& plunger =
            dynamic_cast<const obj::Plunger&>(*harness.level().object(Value("plunger")));
        deepest = std::min(deepest, plunger.joint->getJointPosition());
        const std::string fault = tangle(harness);
        ASSERT_TRUE(fault.empty()) << fault << " at " << t << " s";
    };
    playScript(harness, parseInputScript(kFullPull), 6.6, everyFrame);
    // Joint positions go negative as the head is pulled. The full pull drags the pointer 0.30
    // down, from -0.81 to -1.11, while the ordinary one covers just 0.17 and would fall short of
    // this limit.
    EXPECT_LT(deepest, -0.25) << "the head was pulled all the way";
}

} // namespace
} // namespace level1_test
