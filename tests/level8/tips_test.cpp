// Level 8's tip, requested on every step: at the plate across the high shelf's mouth while joint
// 26 holds it, at the bonus sensor from the step the plate breaks, and the bonus one from the
// start in a world file without joint 26.

#include "level8_routes.hpp"
#include "support/fixtures.hpp"
#include "support/playthrough.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace level8_test {
namespace {

using namespace marbellow;

constexpr double kStep = 1.0 / 60;

const std::vector<Value> kKnockTip = {Value(5), Value("level8.hint2"), Value(18), Value(-0.8),
                                      Value(0)};
const std::vector<Value> kBonusTip = {Value(5), Value("level8.hint"), Value(42), Value(0),
                                      Value(-0.1)};
const std::string kKnockText = "Knock this piece loose";
const std::string kBonusText = "You can't make an omelette without breaking eggs";

std::vector<LevelHarness::Fired> requests(const LevelHarness& harness) {
    std::vector<LevelHarness::Fired> found;
    for (const LevelHarness::Fired& f : harness.events()) {
        if (f.name == "showTip") {
            found.push_back(f);
        }
    }
    return found;
}

bool plateJointGone(const LevelHarness& harness) {
    const b2d::JointPtr joint = harness.level().world->getJoint(26);
    return !joint || joint->isDestroyed();
}

TEST(Level8Tips, TheTipMovesFromThePlateToTheBonusSensorTheStepItsJointGoes) {
    LevelHarness harness({320, 180});
    harness.start("8");
    harness.forget();
    // The full pull is let go at 1.5 s; from then on the ball flies at the plate by itself.
    playScript(harness, parseInputScript(kKnockLoose), 1.6);
    double broken = -1;
    while (broken < 0 && harness.levelTime() < 4) {
        harness.frame();
        if (plateJointGone(harness)) {
            broken = harness.levelTime();
        }
    }
    ASSERT_GT(broken, 1.6) << "the full pull knocks the plate loose";
    EXPECT_EQ(harness.tips(), std::vector<std::string>{kKnockText});
    harness.runFor(5.2 - harness.levelTime());

    const auto asked = requests(harness);
    EXPECT_NEAR(static_cast<double>(asked.size()), 5.2 / kStep, 2) << "one request every step";
    for (const LevelHarness::Fired& f : asked) {
        SCOPED_TRACE(f.time);
        EXPECT_EQ(f.args, f.time < broken - kStep / 2 ? kKnockTip : kBonusTip);
    }
    // The first balloon runs its 5 s out before the other shows.
    EXPECT_EQ(harness.tips(), (std::vector<std::string>{kKnockText, kBonusText}));
}

TEST(Level8Tips, WithoutJoint26TheBonusTipIsAskedForFromTheStart) {
    LevelHarness harness({320, 180});
    harness.addWorld("8.ser", test::shippedMapWith("8.ser", R"({[0] = "J", id = 26,)",
                                                   R"({[0] = "J", id = 2999,)"));
    harness.start("8");
    harness.forget();
    harness.runFor(1);
    const auto asked = requests(harness);
    ASSERT_FALSE(asked.empty());
    for (const LevelHarness::Fired& f : asked) {
        EXPECT_EQ(f.args, kBonusTip) << f.time;
    }
    EXPECT_EQ(harness.tips(), std::vector<std::string>{kBonusText});
}

} // namespace
} // namespace level8_test
