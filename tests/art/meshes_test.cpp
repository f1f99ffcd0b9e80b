/*
 * Checks finished mesh files as flat coordinate lists, six numbers to a triangle. One test walks
 * every mesh with its coarser versions, another compares animation frames with their first, and
 * the last samples a gear on a grid of points. Each asserts that readMesh left no error before it
 * uses the coordinates.
 */
#include "support/data_tree.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <utility>

namespace {

// A failed ASSERT returns from this function only, so the caller carries on with its next version
// or mesh.
void expectWholeTrianglesInside(const std::vector<double>& c, double width, double height) {
    ASSERT_FALSE(c.empty());
    // The area loop reads up to c[i + 5], so a length that six doesn't divide must stop here.
    ASSERT_EQ(c.size() % 6, 0u) << "a triangle left unfinished";
    for (std::size_t i = 0; i < c.size(); i += 6) {
        // The cross product of two edges is twice the signed area, and its sign only tells the
        // winding. Points (0, 0), (4, 0), (0, 3) give 12; three points on one line give 0.
        double area =
            (c[i + 2] - c[i]) * (c[i + 5] - c[i + 1]) - (c[i + 4] - c[i]) * (c[i + 3] - c[i + 1]);
        EXPECT_GT(std::abs(area), 0) << "degenerate triangle " << i / 6;
    }
    for (std::size_t i = 0; i < c.size(); i += 2) {
        EXPECT_TRUE(c[i] >= 0 && c[i] <= width && c[i + 1] >= 0 && c[i + 1] <= height)
            << "point " << i / 2 << " outside the box";
    }
}

// Every version of a mesh, the coarser ones too, each coarser and smaller than the one before.
TEST(Meshes, EveryMeshIsAWholeTriangleListInsideItsBox) {
    const auto names = arttest::meshNames();
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        auto mesh = arttest::readMesh(arttest::dataDir() / "gfx" / "ser" / name.substr(1));
        ASSERT_EQ(mesh.error, "");
        ASSERT_GT(mesh.width, 0);
        ASSERT_GT(mesh.height, 0);
        expectWholeTrianglesInside(mesh.coords, mesh.width, mesh.height);
        // Starting from 0 and the full mesh's size holds the first coarser version to the same
        // strict comparisons as the later ones.
        double tolerance = 0;
        std::size_t size = mesh.coords.size();
        for (const auto& version : mesh.coarser) {
            SCOPED_TRACE("tolerance " + std::to_string(version.tolerance));
            expectWholeTrianglesInside(version.coords, mesh.width, mesh.height);
            EXPECT_GT(version.tolerance, tolerance);
            EXPECT_LT(version.coords.size(), size);
            tolerance = version.tolerance;
            size = version.coords.size();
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
        // The division rounds down: 11 frames need 5 changed ones among the 10 compared, and 22
        // need 11 among 21, so some frames may repeat the first.
        EXPECT_GE(changed, a.frames / 2) << "most frames should differ from the first";
        // Frames are numbered from 1, so this is the one past the end. Adding a frame to the data
        // means raising the count above.
        EXPECT_FALSE(std::filesystem::exists(path(a.frames + 1)));
    }
}

} // namespace

namespace {

// Level 1's gears: a wheel with its teeth standing out of the rim and its holes cut through,
// drawn by triangles that never lie over each other.
TEST(Meshes, Level1GearHasOutwardTeethAndOpenHoles) {
    auto mesh = arttest::readMesh(arttest::dataDir() / "gfx" / "ser" / "lvl" / "1-gear.ser");
    ASSERT_EQ(mesh.error, "");
    const auto& c = mesh.coords;
    // Counts the triangles that strictly contain a point: 0 is open space, 1 is plain cover and
    // more is an overlap.
    auto cover = [&c](double x, double y) {
        int n = 0;
        for (std::size_t i = 0; i + 5 < c.size(); i += 6) {
            auto side = [&](std::size_t a, std::size_t b) {
                return (c[b] - c[a]) * (y - c[a + 1]) - (c[b + 1] - c[a + 1]) * (x - c[a]);
            };
            const double s0 = side(i, i + 2), s1 = side(i + 2, i + 4), s2 = side(i + 4, i);
            // The three signs must agree, whichever way the triangle winds. A point on an edge
            // gives a zero and counts for neither neighbour, so shared edges don't pass for
            // overlaps.
            n += (s0 > 0 && s1 > 0 && s2 > 0) || (s0 < 0 && s1 < 0 && s2 < 0);
        }
        return n;
    };
    const double cx = mesh.width / 2, cy = mesh.height / 2;
    int overlaps = 0, teeth = 0;
    for (double y = 0.5; y < mesh.height; y += 2) {
        for (double x = 0.5; x < mesh.width; x += 2) {
            const int n = cover(x, y);
            overlaps += n > 1;
            // A covered sample more than 140 units from the middle of the box counts as part of a
            // tooth.
            teeth += n > 0 && std::hypot(x - cx, y - cy) > 140;
        }
    }
    EXPECT_EQ(overlaps, 0);
    EXPECT_GT(teeth, 0) << "no tooth stands out of the rim";
    for (auto [x, y] : {std::pair{160.0, 160.0}, std::pair{160.0, 240.0}, std::pair{229.0, 120.0},
                        std::pair{91.0, 120.0}}) {
        EXPECT_EQ(cover(x, y), 0) << "hole at " << x << ", " << y;
    }
}

} // namespace
