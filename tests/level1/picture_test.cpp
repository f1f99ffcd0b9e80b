// Level 1 drawn offscreen at 16:9 and 4:3: the sky shows and the machine is a black silhouette.

#include "support/level1_fixture.hpp"

#include <algorithm>
#include <tuple>

namespace level1_test {
namespace {

struct Rgb {
    int r, g, b;
};

Rgb pixelAt(const platform::ImageData& frame, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * frame.width + x) * 4;
    return {frame.pixels[i], frame.pixels[i + 1], frame.pixels[i + 2]};
}

TEST_F(Level1Test, ScreenshotsShowSkyAndBlackSilhouettes) {
    for (auto [w, h, name] :
         {std::tuple{640, 360, "level1-16x9.png"}, std::tuple{640, 480, "level1-4x3.png"}}) {
        SCOPED_TRACE(name);
        TearDown();
        open(w, h);
        load();
        runUntil(3.5);
        const platform::ImageData frame = draw(name);
        ASSERT_EQ(frame.width, w);
        // Readback rows may start at the bottom: sample by scene point both ways.
        // The darkest pixel within 3 px of a scene point, either way up.
        auto scene = [&](double x, double y) {
            const auto p = lvl->view->sceneToScreen(x, y);
            Rgb dark{255, 255, 255};
            Rgb light{0, 0, 0};
            for (int dy = -3; dy <= 3; ++dy) {
                for (int dx = -3; dx <= 3; ++dx) {
                    const int px = std::clamp(static_cast<int>(p.x) + dx, 0, w - 1);
                    const int py = std::clamp(static_cast<int>(p.y) + dy, 0, h - 1);
                    for (const Rgb c : {pixelAt(frame, px, py), pixelAt(frame, px, h - 1 - py)}) {
                        if (c.r + c.g + c.b < dark.r + dark.g + dark.b) {
                            dark = c;
                        }
                        if (c.r + c.g + c.b > light.r + light.g + light.b) {
                            light = c;
                        }
                    }
                }
            }
            return std::pair{light, dark};
        };
        // The sky above the machine, away from every fixture.
        const auto [skyTop, skyBottom] = scene(1.2, 1.4);
        const bool skyLit =
            skyTop.r + skyTop.g + skyTop.b > 120 || skyBottom.r + skyBottom.g + skyBottom.b > 120;
        EXPECT_TRUE(skyLit);
        // Inside fixtures: the left tube wall and the lower track.
        for (auto [x, y] : {std::pair{-2.27, 0.0}, std::pair{0.1, -0.9}}) {
            const auto [a, b] = scene(x, y);
            const bool black = (a.r + a.g + a.b < 30) || (b.r + b.g + b.b < 30);
            EXPECT_TRUE(black) << x << ", " << y;
        }
    }
}

} // namespace
} // namespace level1_test
