#include "support/level_harness.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace marbellow {

namespace {

struct Shot {
    const char* name;
    int width, height;
};

class TitlePicture : public ::testing::TestWithParam<Shot> {};

// The first thing a player sees, once the title art has faded in: a lit sky behind black
// silhouettes that lie exactly on the machine's fixtures.
TEST_P(TitlePicture, SkyIsLitAndSilhouettesCoverTheFixtures) {
    const Shot shot = GetParam();
    LevelHarness::Config config;
    config.width = shot.width;
    config.height = shot.height;
    LevelHarness harness(config);
    harness.start("title");
    harness.runFor(8.5);
    const platform::ImageData picture = harness.shoot();
    harness.savePng(picture, shot.name);

    const auto pixel = [&](double x, double y) {
        const auto [px, py] = harness.toWindow(x, y);
        const unsigned p = picture.pixel(static_cast<int>(px), static_cast<int>(py));
        return std::array<int, 3>{static_cast<int>(p & 0xff), static_cast<int>(p >> 8 & 0xff),
                                  static_cast<int>(p >> 16 & 0xff)};
    };
    const auto brightness = [&](double x, double y) {
        const auto c = pixel(x, y);
        return c[0] + c[1] + c[2];
    };
    // Sky: above the machine, beside the title, and low between the stands.
    for (const auto& [x, y] : {std::pair{-2.4, 1.0}, {2.3, 0.6}, {0.0, 0.45}, {0.0, -0.4}}) {
        EXPECT_GT(brightness(x, y), 120) << "sky at " << x << ", " << y;
    }
    // Silhouettes: the balls, the stands' columns, the arms' beams and counterweights, the
    // plates (away from their labels), the cliff and the ground.
    for (const auto& [x, y] : {std::pair{0.78, 0.225},
                               {-0.78, 0.225},
                               {1.4, -0.4},
                               {-1.4, -0.4},
                               {0.9, -0.05},
                               {-0.9, -0.05},
                               {1.7, -0.05},
                               {-1.7, -0.05},
                               {1.18, -0.8},
                               {-1.18, -0.8},
                               {-2.6, -0.5},
                               {0.0, -1.5}}) {
        EXPECT_LT(brightness(x, y), 12) << "silhouette at " << x << ", " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, TitlePicture,
                         ::testing::Values(Shot{"title-16x9.png", 960, 540},
                                           Shot{"title-4x3.png", 800, 600}),
                         [](const auto& info) {
                             return info.param.width == 960 ? "wide" : "four3";
                         });

} // namespace

} // namespace marbellow
