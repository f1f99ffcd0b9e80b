#include "support/data_tree.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(Meshes, EveryMeshIsAWholeTriangleListInsideItsBox) {
    const auto names = arttest::meshNames();
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        auto mesh = arttest::readMesh(arttest::dataDir() / "gfx" / "ser" / name.substr(1));
        ASSERT_EQ(mesh.error, "");
        ASSERT_GT(mesh.width, 0);
        ASSERT_GT(mesh.height, 0);
        const auto& c = mesh.coords;
        ASSERT_FALSE(c.empty());
        ASSERT_EQ(c.size() % 2, 0u) << "odd coordinate count";
        ASSERT_EQ(c.size() % 6, 0u) << "a triangle left unfinished";
        for (std::size_t i = 0; i < c.size(); i += 6) {
            double area = (c[i + 2] - c[i]) * (c[i + 5] - c[i + 1]) -
                          (c[i + 4] - c[i]) * (c[i + 3] - c[i + 1]);
            EXPECT_GT(std::abs(area), 0) << "degenerate triangle " << i / 6;
        }
        for (std::size_t i = 0; i < c.size(); i += 2) {
            EXPECT_TRUE(c[i] >= 0 && c[i] <= mesh.width && c[i + 1] >= 0 && c[i + 1] <= mesh.height)
                << "point " << i / 2 << " outside the box";
        }
    }
}

// Frames of one animation share their box, and a drawn animation really moves.
TEST(Meshes, AnimationFramesShareTheirBoxAndDiffer) {
    struct Animation {
        const char* pattern;
        int frames;
    };
    for (Animation a :
         {Animation{"birdflying", 22}, Animation{"ant", 11}, Animation{"mosquito", 11}}) {
        SCOPED_TRACE(a.pattern);
        auto path = [&](int k) {
            return arttest::dataDir() / "gfx" / "ser" / "anim" /
                   (std::string(a.pattern) + std::to_string(k) + ".ser");
        };
        auto first = arttest::readMesh(path(1));
        ASSERT_EQ(first.error, "");
        int changed = 0;
        for (int k = 2; k <= a.frames; ++k) {
            auto frame = arttest::readMesh(path(k));
            ASSERT_EQ(frame.error, "") << "frame " << k;
            EXPECT_EQ(frame.width, first.width);
            EXPECT_EQ(frame.height, first.height);
            changed += frame.coords != first.coords;
        }
        EXPECT_GE(changed, a.frames / 2) << "most frames should differ from the first";
        EXPECT_FALSE(std::filesystem::exists(path(a.frames + 1)));
    }
}

} // namespace
