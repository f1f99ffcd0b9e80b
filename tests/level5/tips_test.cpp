// Level 5's tip, chosen on every step from the point of no return, `ready` and the hook's height,
// requested through the real level runner.

#include "core/level/level.hpp"
#include "support/playthrough.hpp"

#include <box2d/box2d.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace level5_test {
namespace {

using namespace marbellow;

// One number serves both as the id of the body that prepare() moves and as the anchor expected in
// the launch and hold requests.
constexpr double hook = 56;

// The texts behind level5.hint, level5.hint2 and level5.hint3, in that order. Requests are
// compared by key, tips() by text.
const char* const kProverb = "What goes around comes around";
const char* const kLaunch = "Launch the ball while the hook is down";
const char* const kHold = "Hold on tight to the wheel";

// The level with its hook held still at the height and the level data given, then a second.
class Level5Tips : public ::testing::Test {
  protected:
    void SetUp() override { harness.start("5"); }
    void prepare(std::optional<bool> ready, bool noreturn, double hookY) {
        // A fresh load for every case, so that flags set by the case before are gone. The settings
        // below only ever add to the level data.
        harness.load("5");
        Level& level = harness.level();
        b2Body* body = level.world->getBody(hook)->raw();
        // A disabled body takes no part in the Box2D simulation, so the hook neither falls nor
        // swings away from the height set next, while its position can still be read. Its x is
        // kept.
        body->SetEnabled(false);
        body->SetTransform({body->GetPosition().x, static_cast<float>(hookY)}, 0);
        // The ball stays off every sensor, so only the test sets `ready`.
        level.world->getBody(55)->raw()->SetEnabled(false);
        // An empty optional leaves `ready` unset, which the cases test apart from false.
        if (ready) {
            level.data->set("ready", *ready);
        }
        if (noreturn) {
            level.data->set("noreturn", true);
        }
        // Comes last, so that requests made while loading, before the hook and flags were in
        // place, are not taken for the answer.
        harness.forget();
    }
    // The key and anchor of the first tip requested after `prepare`.
    std::vector<Value> firstRequest() {
        harness.runFor(0.1);
        for (const auto& fired : harness.events()) {
            if (fired.name == "showTip") {
                return fired.args;
            }
        }
        // With no request the result is empty, which differs from every expected list, so the case
        // fails under its own name.
        return {};
    }

    LevelHarness harness{LevelHarness::Config{.width = 320, .height = 180}};
};

TEST_F(Level5Tips, TheFirstRuleThatHoldsChoosesTheTip) {
    const std::vector<Value> proverb = {Value(3), Value("level5.hint"), Value(3), Value(0.3),
                                        Value(-0.2)};
    const std::vector<Value> launch = {Value(5), Value("level5.hint2"), Value(hook), Value(0),
                                       Value(-0.9)};
    const std::vector<Value> hold = {Value(3), Value("level5.hint3"), Value(hook), Value(0),
                                     Value(-0.9)};
    struct Case {
        const char* name;
        std::optional<bool> ready;
        bool noreturn;
        double hookY;
        std::vector<Value> request;
    };
    const std::vector<Case> cases = {
        {"ready, the hook low", true, false, 0.2, launch},
        {"ready, the hook just under 1.2 m", true, false, 1.19, launch},
        {"ready, the hook at 1.2 m", true, false, 1.2, proverb},
        {"ready, the hook high", true, false, 1.4, proverb},
        {"not ready, the hook low", false, false, 0.2, proverb},
        {"ready unset, the hook low", std::nullopt, false, 0.2, proverb},
        {"past no return, ready, the hook low", true, true, 0.2, hold},
        {"past no return, not ready, the hook high", false, true, 1.4, hold},
        {"past no return, ready unset", std::nullopt, true, 1.2, hold},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepare(c.ready, c.noreturn, c.hookY);
        EXPECT_EQ(firstRequest(), c.request);
    }
}

TEST_F(Level5Tips, ANewKeyReachesTheScreenOnlyOnceTheTipOnItRanOut) {
    prepare(true, false, 0.2);
    harness.runFor(1);
    ASSERT_EQ(harness.tips(), (std::vector<std::string>{kLaunch}));
    // From here the requests carry the hold key, but the launch balloon, up since about 0 s, keeps
    // the screen for its 5 s. The next check falls at about 4.8 s and the last at 5.3 s.
    harness.level().data->set("noreturn", true);
    harness.runFor(3.8);
    EXPECT_EQ(harness.tips(), (std::vector<std::string>{kLaunch})) << "its 5 s not yet run out";
    harness.runFor(0.5);
    EXPECT_EQ(harness.tips(), (std::vector<std::string>{kLaunch, kHold}));
}

TEST_F(Level5Tips, ARequestOnEveryStepRenewsTheProverbEachTimeItRunsOut) {
    prepare(false, false, 0.2);
    // Balloons of 3 s run from about 0 to 3, 3 to 6 and 6 to 9 s, so at 7 s the third is up, well
    // away from either end.
    harness.runFor(7);
    EXPECT_EQ(harness.tips(), (std::vector<std::string>{kProverb}));
    EXPECT_TRUE(harness.balloonPoint()) << "a third 3 s balloon is up";
}

} // namespace
} // namespace level5_test
