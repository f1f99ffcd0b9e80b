/*
 * Sends presses and tip events through a running level and checks who receives them and what the
 * balloon shows. A press is offered to the level's own event first, and its answer decides whether
 * the objects get it. Tip tests read the text from the hints and, where the position matters,
 * search the window for the drawn balloon.
 */
#include "core/level/hints.hpp"
#include "support/runner_fixture.hpp"
#include "utils/host/input/touch.hpp"

namespace marbellow::test {
namespace {

TEST_F(Runner, PressesReachTheLevelEventFirstInSceneMetres) {
    harness.start("5");
    harness.frames(2);
    std::vector<std::string> order;
    harness.level().events["press"] = [&order](Level&, std::span<const Value> a) {
        order.push_back("level");
        // True keeps the press from the objects. The press at x = 1 gives false and goes on to
        // them, the one at x = -1 gives true and stops here, so "level" is noted twice but the
        // objects see one press.
        return Value(a[1].asNumber() < 0); // takes presses left of the centre
    };
    harness.press(1, 0.5);
    harness.release(1, 0.5);
    harness.press(-1, 0.5);
    EXPECT_EQ(order, (std::vector<std::string>{"level", "level"}));
    EXPECT_EQ(seen().calls, (std::vector<std::string>{"press 1 0.5", "release 1 0.5"}));
}

// A window point inside the drawn balloon, found on a grid.
std::optional<std::pair<double, double>> insideBalloon(const Hints& hints, int w, int h) {
    // Samples every fourth pixel from the top row down and gives the first hit, so a balloon under
    // four pixels wide or high can be missed.
    for (int y = 2; y < h; y += 4) {
        for (int x = 2; x < w; x += 4) {
            if (hints.query(x, y)) {
                return std::pair<double, double>(x, y);
            }
        }
    }
    return std::nullopt;
}

TEST_F(Runner, ATappedTipBlocksTipsForFiveSecondsAndThePressGoesOn) {
    harness.start("5");
    harness.frames(2);
    harness.level().event("showTip", 10, "game.name", 55, 0.5, 0.5);
    harness.frame();
    Hints& hints = *harness.runtime.hints;
    ASSERT_EQ(hints.text(), "Marbellow");
    const auto at = insideBalloon(hints, harness.app.w, harness.app.h);
    ASSERT_TRUE(at);

    // The tap goes in at a window point, the units in which the balloon was found.
    harness.runtime.input->mousePressed(at->first, at->second, 1, false);
    // The tip was asked for ten seconds, so its absence now comes from the tap and not from
    // running out.
    EXPECT_EQ(hints.text(), "");
    ASSERT_EQ(seen().calls.size(), 1u) << "the press reaches the objects";

    harness.level().event("showTip", 10, "game.name", 55, 0, 0);
    EXPECT_EQ(hints.text(), "") << "suppressed";
    // Five seconds at 60 frames a second, and two frames to spare.
    harness.frames(5 * 60 + 2);
    harness.level().event("showTip", 10, "game.name", 55, 0, 0);
    EXPECT_EQ(hints.text(), "Marbellow");
}

TEST_F(Runner, TipsFollowTheSwitchTheLocaleAndTheBalloonOnScreen) {
    harness.start("5");
    harness.frames(2);
    Hints& hints = *harness.runtime.hints;
    harness.record().set("hints", false);
    harness.level().event("showTip", 3, "game.name", 55, 0, 0.5);
    EXPECT_EQ(hints.text(), "") << "tips off";
    harness.record().set("hints", true);

    harness.level().event("showTip", 3, "no.such.key", 55, 0, 0.5);
    EXPECT_EQ(hints.text(), "no.such.key");
    // Body 99 does not exist, but this request is dropped because a balloon is already up; the
    // same request succeeds once the three seconds have passed.
    harness.level().event("showTip", 3, "game.name", 99, 0, 0.5);
    EXPECT_EQ(hints.text(), "no.such.key") << "the balloon on screen keeps its text";
    harness.frames(3 * 60 + 2);
    harness.level().event("showTip", 3, "game.name", 99, 0, 0.5);
    EXPECT_EQ(hints.text(), "Marbellow") << "a missing body leaves the balloon in the corner";

    // With seconds given, hiding also blocks new tips, which is why the hints are not ready until
    // the plain hideTip.
    harness.level().event("hideTip", 2);
    EXPECT_EQ(hints.text(), "");
    EXPECT_FALSE(hints.ready());
    harness.level().event("hideTip");
    EXPECT_TRUE(hints.ready()) << "without seconds the suppression ends";
    harness.level().event("showTip", 3, "game.name", 55, 0, 0.5);
    EXPECT_EQ(hints.text(), "Marbellow");
    call("reset");
    EXPECT_EQ(hints.text(), "") << "a load hides the tip";
    // Five tips were requested and three shown: the one with tips off and the one during another
    // balloon are missing here.
    EXPECT_EQ(harness.tips(), (std::vector<std::string>{"no.such.key", "Marbellow", "Marbellow"}));
    EXPECT_EQ(harness.count("showTip"), 5);
}

TEST_F(Runner, TheBalloonFollowsItsBody) {
    harness.start("5");
    harness.frames(2);
    Hints& hints = *harness.runtime.hints;
    harness.level().event("showTip", 10, "game.name", 55, 0, 0.5);
    harness.frame();
    const auto first = insideBalloon(hints, harness.app.w, harness.app.h);
    ASSERT_TRUE(first);
    b2Body* ball = harness.level().world->getBody(55)->raw();
    ball->SetTransform(b2Vec2(-2, 1), 0);
    // A static body does not fall, so the ball stays where it was put while the frame runs.
    ball->SetType(b2_staticBody);
    harness.frame();
    const auto moved = insideBalloon(hints, harness.app.w, harness.app.h);
    ASSERT_TRUE(moved);
    // Both points are first hits of the same grid, and the margin of 100 pixels is far above its
    // step of 4.
    EXPECT_LT(moved->first, first->first - 100);
}

} // namespace
} // namespace marbellow::test
