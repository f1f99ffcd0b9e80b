/*
 * Checks how the runner goes on after another screen has covered it, and how a load or a restart
 * settles. The fixture starts level 5 and defines stubs for the two screens, which the tests push
 * and pop on the state stack. The level's time, the portal update count and the shared call log
 * show what reached the level.
 */
#include "support/runner_fixture.hpp"

namespace marbellow::test {
namespace {

// The menu and a scene's screen as stubs over the runner.
class Covered : public Runner {
  protected:
    Covered() {
        for (const char* name : {"states.menu", "states.credits"}) {
            harness.app.state.define(name, [this, name] {
                // The stack gets ownership of the screen, so the map keeps a plain pointer,
                // replaced when a screen of that name is made again.
                auto made = std::make_unique<StubScreen>();
                screens[name] = made.get();
                return made;
            });
        }
        harness.start("5");
        harness.frames(3);
    }
    void resize(int w, int h) {
        harness.app.w = w;
        harness.app.h = h;
        Value args[] = {Value(w), Value(h)};
        harness.app.state.call("resize", args);
    }
    std::map<std::string, StubScreen*> screens;
};

TEST_F(Covered, AfterItsOwnPauseTheFirstUpdateOnlyResumes) {
    harness.press(0, 0, 3);
    ASSERT_TRUE(harness.play().paused());
    StubScreen* menu = screens["states.menu"];
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->entered.size(), 1u);
    EXPECT_EQ(menu->entered[0].asString(), "layouts.levels");
    EXPECT_EQ(seen().calls, std::vector<std::string>{"pause"})
        << "the middle press goes no further";

    const double before = time();
    const int pumps = harness.portalUpdates();
    resize(800, 400); // heard by the menu only
    harness.frames(5);
    EXPECT_EQ(menu->updates, 5);
    EXPECT_EQ(time(), before);
    EXPECT_EQ(harness.portalUpdates(), pumps);
    call("pause");
    EXPECT_EQ(menu->entered.size(), 1u) << "the menu's own actions are its own";

    harness.app.state.pop();
    // Half a second is enough for ten steps, yet time stays put; the single step of the next frame
    // shows that the 0.5 s was not kept either.
    harness.frame(0.5);
    EXPECT_FALSE(harness.play().paused());
    EXPECT_EQ(time(), before);
    EXPECT_EQ(harness.portalUpdates(), pumps);
    EXPECT_EQ(seen().calls, (std::vector<std::string>{"pause", "unpause"}));
    // 800 by 400 has the ratio 2, which fits a scene 6 wide and 3 high.
    EXPECT_NEAR(harness.level().view->getScene().h, 3, 1e-9) << "refitted to the new window";
    harness.frame(kStep);
    EXPECT_NEAR(time(), before + kStep, 1e-9);
    EXPECT_EQ(harness.portalUpdates(), pumps + 1);
}

TEST_F(Covered, AfterAScreenPushedByASceneTheLevelStepsOnAtOnce) {
    harness.app.state.push("states.credits");
    const double before = time();
    harness.frames(3);
    EXPECT_EQ(time(), before);
    harness.app.state.pop();
    harness.frame(kStep);
    EXPECT_NEAR(time(), before + kStep, 1e-9);
    EXPECT_TRUE(seen().calls.empty());
}

TEST_F(Covered, AMenuChoiceThatLoadsResumesAndThenSettles) {
    call("pause");
    harness.app.state.pop();
    Value six("6");
    // No frame runs between the pop and the load, so the load itself has to unpause level 5; the
    // next frame is then free to settle level 6.
    harness.app.state.call("load", {&six, 1});
    EXPECT_FALSE(harness.play().paused());
    EXPECT_EQ(seen().calls, (std::vector<std::string>{"pause", "unpause"}));
    harness.frame();
    EXPECT_EQ(title(), "6");
    EXPECT_EQ(time(), 0);
    harness.frame();
    EXPECT_NEAR(time(), kStep, 1e-9);
}

TEST_F(Covered, AKeyRestartIsSettledByTheSameFrame) {
    call("reset");
    harness.frame();
    EXPECT_EQ(time(), 0);
    EXPECT_GT(harness.renderer.lastFrameDrawCalls(), 0) << "the new level under a full curtain";
    // No step ran, but the frame's 1/60 s still came off the curtain of 1 s, leaving about 0.983.
    EXPECT_NEAR(harness.play().curtain(), 1 - kStep, 1e-9);
}

} // namespace
} // namespace marbellow::test
