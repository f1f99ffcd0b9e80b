// The level page's thumbnails: one per numbered level and mini-game of the library, in every image
// set, each a 2:1 picture of the level as the game draws it.

#include "core/level_library.hpp"
#include "layouts/levels.hpp"
#include "lvl/modules.hpp"
#include "support/artifacts.hpp"
#include "support/contact_sheet.hpp"
#include "support/data_tree.hpp"
#include "support/level_harness.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <stb/stb_image.h>

namespace {

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
};

Picture readPicture(const std::filesystem::path& file) {
    Picture p;
    int channels = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &p.w, &p.h, &channels, 3);
    if (pixels) {
        p.rgb.assign(pixels, pixels + static_cast<std::size_t>(p.w) * p.h * 3);
        stbi_image_free(pixels);
    }
    return p;
}

// The levels whose tiles the level page shows with a picture.
std::vector<std::string> pageLevels() {
    marbellow::LevelLibrary library;
    marbellow::defineLevels(library, marbellow::kit::Services{});
    std::vector<std::string> listed;
    for (const std::string& name : library.names()) {
        if (std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
            marbellow::isMiniGame(name)) {
            listed.push_back(name);
        }
    }
    return listed;
}

TEST(Thumbnails, EveryLevelOfThePageHasAPictureOfItselfInAllThreeSets) {
    const auto levels = pageLevels();
    ASSERT_FALSE(levels.empty());
    const auto png = arttest::dataDir() / "gfx" / "png";
    for (const std::string& level : levels) {
        for (const char* set : {"250", "500", "1000"}) {
            SCOPED_TRACE(std::string(set) + "/thumbs/" + level + ".png");
            const Picture p = readPicture(png / set / "thumbs" / (level + ".png"));
            ASSERT_FALSE(p.rgb.empty());
            EXPECT_EQ(p.w, 2 * p.h);

            // Lit sky above, black silhouettes of the machine: not a blank or upside-down frame.
            std::size_t black = 0;
            double top = 0, bottom = 0;
            const int band = p.h / 4;
            for (int y = 0; y < p.h; ++y) {
                for (int x = 0; x < p.w; ++x) {
                    const std::size_t i = (static_cast<std::size_t>(y) * p.w + x) * 3;
                    const int sum = p.rgb[i] + p.rgb[i + 1] + p.rgb[i + 2];
                    black += sum < 30;
                    if (y < band) {
                        top += sum;
                    } else if (y >= p.h - band) {
                        bottom += sum;
                    }
                }
            }
            const double all = static_cast<double>(p.w) * p.h;
            EXPECT_GT(black / all, 0.01);
            EXPECT_LT(black / all, 0.5);
            EXPECT_GT(top, bottom);
        }
    }
}

// One sheet of every built level as the level page shows it, for people to look at.
TEST(Thumbnails, EveryLevelOnOneSheet) {
    arttest::ContactSheet sheet(3, 512);
    for (const std::string& level : pageLevels()) {
        const auto file = arttest::dataDir() / "gfx" / "png" / "1000" / "thumbs" / (level + ".png");
        int w = 0, h = 0, channels = 0;
        unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
        ASSERT_NE(pixels, nullptr) << file;
        sheet.addPicture({pixels, pixels + static_cast<std::size_t>(w) * h * 4}, w, h);
        stbi_image_free(pixels);
    }
    EXPECT_TRUE(sheet.write(marbellow::test::artifactPath("levels_sheet.png").string()));
}

// Level 1's largest thumbnail against the level runner's own picture in a window of that size:
// the black silhouettes of the machine lie where the runner's view fit puts them.
TEST(Thumbnails, ShowTheLevelAsTheRunnerFitsItToA2To1Window) {
    const Picture thumb =
        readPicture(arttest::dataDir() / "gfx" / "png" / "1000" / "thumbs" / "1.png");
    ASSERT_FALSE(thumb.rgb.empty());
    marbellow::LevelHarness harness({thumb.w, thumb.h});
    harness.start("1");
    harness.runFor(3.5);
    const platform::ImageData shot = harness.shoot();
    ASSERT_EQ(shot.width, thumb.w);
    ASSERT_EQ(shot.height, thumb.h);
    std::size_t black = 0, differ = 0;
    for (int y = 0; y < thumb.h; ++y) {
        for (int x = 0; x < thumb.w; ++x) {
            const std::size_t t = (static_cast<std::size_t>(y) * thumb.w + x) * 3;
            const std::size_t r = (static_cast<std::size_t>(y) * shot.width + x) * 4;
            const bool inThumb = thumb.rgb[t] + thumb.rgb[t + 1] + thumb.rgb[t + 2] < 30;
            const bool inShot = shot.pixels[r] + shot.pixels[r + 1] + shot.pixels[r + 2] < 30;
            black += inShot;
            differ += inThumb != inShot;
        }
    }
    ASSERT_GT(black, 0u);
    EXPECT_LT(static_cast<double>(differ) / black, 0.1)
        << differ << " of " << black << " silhouette pixels differ";
}

} // namespace
