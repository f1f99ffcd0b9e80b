/*
 * Checks the opening alert's timing and the place of the panel layer after the window is resized.
 */
#include "core/level/hints.hpp"
#include "support/ants_game.hpp"

#include <utility>

namespace marbellow::test {
namespace {

using AntsPanel = AntsGame;

TEST_F(AntsPanel, TheGameOpensWithItsAlertForThreeSeconds) {
    EXPECT_EQ(harness->runtime.hints->text(), "Draw loops around the ants to catch them");
    EXPECT_FALSE(harness->runtime.hints->ready());
    harness->runFor(2.5);
    EXPECT_FALSE(harness->runtime.hints->ready());
    // This adds to the 2.5 s above, so the alert has had 5.7 s to go.
    harness->runFor(3.2);
    EXPECT_TRUE(harness->runtime.hints->ready());
}

TEST_F(AntsPanel, ThePanelKeepsItsCornerWhenTheWindowChangesShape) {
    struct Window {
        int w, h;
        double x, y; // the panel layer's place, y down
    };
    // x is 0.1 in from the view's left edge, with the half width capped at 3: 800 by 600 has a
    // half height of 2 and so a half width of 2 * 4 / 3. y is 0.75 up from the bottom edge.
    for (const Window& window :
         {Window{960, 540, -2.9, 1.6875 - 0.75}, Window{800, 600, -8.0 / 3 + 0.1, 2 - 0.75},
          Window{1200, 400, -2.9, 1.5 - 0.75}}) {
        harness->app.w = window.w;
        harness->app.h = window.h;
        Value size[] = {Value(window.w), Value(window.h)};
        harness->app.state.call("resize", size);
        harness->frame();
        const auto at = level().layers[4]->getPosition();
        EXPECT_NEAR(at.x, window.x, 1e-9) << window.w << " by " << window.h;
        EXPECT_NEAR(at.y, window.y, 1e-9) << window.w << " by " << window.h;
    }
}

} // namespace
} // namespace marbellow::test
