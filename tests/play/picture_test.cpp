#include "defs/options.hpp"
#include "support/runner_fixture.hpp"

namespace marbellow::test {
namespace {

unsigned red(unsigned pixel) {
    return pixel & 0xff;
}

TEST_F(Runner, TheCurtainCoversTheLevelAndFadesOverItsLastSecond) {
    harness.start("5");
    harness.level().view->setBackground(1, 0, 0);
    const int cx = harness.app.w / 2, cy = harness.app.h / 4;
    // The settle frame draws too: the new level at time 0 under the load's curtain of 1 s.
    for (const auto& [dt, expected] : {std::pair{0.25, 64}, {0.25, 128}, {0.25, 191}, {0.5, 255}}) {
        EXPECT_NEAR(red(harness.shoot(dt).pixel(cx, cy)), expected, 3) << harness.play().curtain();
    }
    harness.level().event("fadeIn", 2);
    EXPECT_EQ(red(harness.shoot(0.5).pixel(cx, cy)), 0u) << "black while over a second remains";
    const unsigned half = red(harness.shoot(1.0).pixel(cx, cy));
    EXPECT_NEAR(half, 128, 3);
}

TEST_F(Runner, DebugDrawPutsTheOutlinesOverEverything) {
    harness.app.op.debugdraw = true;
    harness.start("5");
    harness.frame();
    const platform::ImageData picture = harness.shoot(0.1);
    harness.savePng(picture, "play_debugdraw.png");
    // The floor's top edge runs 1.4 m below the centre, under the curtain still drawn.
    const auto [fx, fy] = harness.toWindow(0, -1.4);
    int lit = 0;
    for (int dy = -2; dy <= 2; ++dy) {
        lit += (picture.pixel(static_cast<int>(fx), static_cast<int>(fy) + dy) & 0xffffff) != 0;
    }
    EXPECT_GT(lit, 0);
    EXPECT_EQ(picture.pixel(static_cast<int>(fx), static_cast<int>(fy) - 40) & 0xffffff, 0u);
}

} // namespace
} // namespace marbellow::test
