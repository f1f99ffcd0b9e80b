/*
 * Checks that a resize refits the visible scene to the window's shape without moving its centre,
 * and that a window of zero size changes nothing.
 */
#include "support/runner_fixture.hpp"

namespace marbellow::test {
namespace {

TEST_F(Runner, TheViewFitsTheWindowRatioAroundTheSameCentre) {
    struct Case {
        int w, h;
        double sw, sh;
    };
    harness.start("5");
    scene::View& view = *harness.level().view;
    view.setScene(1.5, -0.5);
    // The scene follows the window's ratio between 1.25 and 2. Up to 6 wide it is 4 high, so 560
    // by 400 gives 1.4 * 4 = 5.6; past that the width stays 6 and the height shrinks, so 720 by
    // 400 gives 6 / 1.8 = 3.33.
    for (const Case& c :
         {Case{400, 400, 5, 4}, Case{500, 400, 5, 4}, Case{560, 400, 5.6, 4}, Case{600, 400, 6, 4},
          Case{720, 400, 6, 10.0 / 3}, Case{800, 400, 6, 3}, Case{1200, 400, 6, 3}}) {
        Value args[] = {Value(c.w), Value(c.h)};
        harness.app.state.call("resize", args);
        const scene::View::SceneRect scene = view.getScene();
        EXPECT_NEAR(scene.w, c.sw, 1e-9) << c.w << "x" << c.h;
        EXPECT_NEAR(scene.h, c.sh, 1e-9) << c.w << "x" << c.h;
        EXPECT_EQ(scene.x, 1.5);
        EXPECT_EQ(scene.y, -0.5);
        const platform::PixelRect bounds = view.getBounds();
        EXPECT_EQ(bounds.w, c.w);
        EXPECT_EQ(bounds.h, c.h);
    }
}

TEST_F(Runner, AMinimisedWindowKeepsTheFit) {
    harness.start("5");
    const scene::View::SceneRect before = harness.level().view->getScene();
    // Zero by zero has no ratio to fit, so the last scene size has to stay.
    Value args[] = {Value(0), Value(0)};
    harness.app.state.call("resize", args);
    const scene::View::SceneRect after = harness.level().view->getScene();
    EXPECT_EQ(after.w, before.w);
    EXPECT_EQ(after.h, before.h);
}

} // namespace
} // namespace marbellow::test
