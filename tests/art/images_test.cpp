/*
 * Checks picture sizes from the image headers through stbi_info, without decoding pixels. One test
 * takes the 250 set as the reference for the names and sizes of the 500 and 1000 sets; the other
 * pins the sizes of three static images.
 */
#include "support/data_tree.hpp"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

namespace {

using arttest::dataDir;

struct Size {
    int w = 0, h = 0;
    bool ok = false;
};

// When ok is false the sizes mean nothing, so both tests assert ok before comparing them.
Size pngSize(const std::filesystem::path& file) {
    Size s;
    int channels = 0;
    s.ok = stbi_info(file.string().c_str(), &s.w, &s.h, &channels) != 0;
    return s;
}

TEST(ImageSets, EveryImageExistsInAllThreeSetsAtOneTwoFour) {
    const auto names = arttest::imageNames(250);
    ASSERT_FALSE(names.empty()) << "no images under " << dataDir();
    EXPECT_EQ(names, arttest::imageNames(500));
    EXPECT_EQ(names, arttest::imageNames(1000));
    const auto png = dataDir() / "gfx" / "png";
    for (const auto& name : names) {
        Size small = pngSize(png / ("250" + name));
        Size medium = pngSize(png / ("500" + name));
        Size large = pngSize(png / ("1000" + name));
        ASSERT_TRUE(small.ok && medium.ok && large.ok) << name;
        EXPECT_GT(small.w * small.h, 0) << name;
        // The ratios are exact: 30 by 21 in the 250 set needs 60 by 42 and 120 by 84, with no
        // allowance for rounding.
        EXPECT_EQ(medium.w, 2 * small.w) << name;
        EXPECT_EQ(medium.h, 2 * small.h) << name;
        EXPECT_EQ(large.w, 4 * small.w) << name;
        EXPECT_EQ(large.h, 4 * small.h) << name;
    }
}

TEST(ImageSets, SplashImagesHaveTheirFixedSizes) {
    struct Case {
        const char* file;
        int w, h;
    };
    for (Case c :
         {Case{"gradient.png", 2, 2}, Case{"stripe.png", 1, 5}, Case{"logo.png", 512, 512}}) {
        Size s = pngSize(dataDir() / "gfx" / "static" / c.file);
        ASSERT_TRUE(s.ok) << c.file;
        EXPECT_EQ(s.w, c.w) << c.file;
        EXPECT_EQ(s.h, c.h) << c.file;
    }
}

} // namespace
