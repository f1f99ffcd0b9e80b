// Pictures of the table in play at 16:9 and 4:3, written into the artifacts: the evening behind
// the lit playfield, black silhouettes on the rim, the flippers and the bumpers, the panel and
// the backglass inside the window.

#include "support/level_harness.hpp"

#include <array>
#include <gtest/gtest.h>

namespace pinball_test {
namespace {

using namespace marbellow;

struct Shot {
    const char* name;
    int width, height;
};

class TablePicture : public ::testing::TestWithParam<Shot> {};

TEST_P(TablePicture, TheEveningShowsRoundTheTableAndItsPartsAreBlack) {
    const Shot shot = GetParam();
    LevelHarness harness({shot.width, shot.height});
    harness.start("pinball");
    harness.runFor(4);
    const platform::ImageData picture = harness.shoot();
    harness.savePng(picture, shot.name);

    const auto brightness = [&](double x, double y) {
        const auto [px, py] = harness.toWindow(x, y);
        const unsigned p = picture.pixel(static_cast<int>(px), static_cast<int>(py));
        return static_cast<int>((p & 0xff) + (p >> 8 & 0xff) + (p >> 16 & 0xff));
    };
    // The sky beside the table, the playfield and the backglass's screen.
    for (const auto& [x, y] : {std::pair{-2.2, 1.2}, {2.3, 0.2}, {-0.6, -0.2}, {1.55, 0.85}}) {
        EXPECT_GT(brightness(x, y), 150) << "lit at " << x << ", " << y;
    }
    // The rim's left side and top, the lane's wall, a bumper, both flippers near their pivots,
    // the reserve's shelf column.
    for (const auto& [x, y] : {std::pair{-1.53, 0.3},
                               {0.0, 1.63},
                               {0.94, 0.0},
                               {-0.55, 0.45},
                               {-0.58, -1.09},
                               {0.16, -1.09},
                               {1.58, 0.0}}) {
        EXPECT_LT(brightness(x, y), 40) << "black at " << x << ", " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, TablePicture,
                         ::testing::Values(Shot{"pinball-16x9.png", 960, 540},
                                           Shot{"pinball-4x3.png", 800, 600}),
                         [](const auto& info) {
                             return info.param.width == 960 ? "wide" : "four3";
                         });

} // namespace
} // namespace pinball_test
