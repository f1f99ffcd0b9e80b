#include "core/level/checked_ids.hpp"
#include "lvl/scenes/rain/table.hpp"
#include "support/level_harness.hpp"

#include <array>
#include <box2d/box2d.h>
#include <gtest/gtest.h>

namespace marbellow {

namespace {

struct Shot {
    const char* name;
    int width, height;
};

class RainPicture : public ::testing::TestWithParam<Shot> {};

// The table in play: the top card in the pile, the player's cards in their slots and the claw over
// the entrance, black before the rainy sky, with the score panel in the corner.
TEST_P(RainPicture, TheTableStandsBlackBeforeTheSkyWithTheCardsInItsSlots) {
    const Shot shot = GetParam();
    LevelHarness::Config config;
    config.width = shot.width;
    config.height = shot.height;
    LevelHarness harness(config);
    harness.start("rain");
    harness.runFor(6);
    const platform::ImageData picture = harness.shoot();
    harness.savePng(picture, shot.name);

    const auto brightness = [&](double x, double y) {
        const auto [px, py] = harness.toWindow(x, y);
        const unsigned p = picture.pixel(static_cast<int>(px), static_cast<int>(py));
        return static_cast<int>((p & 0xff) + (p >> 8 & 0xff) + (p >> 16 & 0xff));
    };
    // Sky between the rows of slots, beside the claw and under the rail.
    for (const auto& [x, y] : {std::pair{-1.2, 0.6}, {1.2, 0.6}, {-0.6, 0.2}, {2.4, -0.3}}) {
        EXPECT_GT(brightness(x, y), 90) << "sky at " << x << ", " << y;
    }
    // Silhouettes: both halves of the floor, the chute's walls, the rail, a slot's roof and the
    // claw's palm.
    const b2Vec2 palm = checked::body(harness.level(), 13)->raw()->GetPosition();
    for (const auto& [x, y] :
         {std::pair{-1.5, -0.72},
          {1.5, -0.72},
          {-0.27, -1.5},
          {0.27, -1.5},
          {1.2, 0.33},
          {1.85, 0.15},
          {static_cast<double>(palm.x) + 0.1, static_cast<double>(palm.y) + 0.19}}) {
        EXPECT_LT(brightness(x, y), 40) << "silhouette at " << x << ", " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, RainPicture,
                         ::testing::Values(Shot{"rain-16x9.png", 960, 540},
                                           Shot{"rain-4x3.png", 800, 600}),
                         [](const auto& info) {
                             return info.param.width == 960 ? "wide" : "four3";
                         });

} // namespace

} // namespace marbellow
