/*
 * Opens real windows under the offscreen driver and compares what they report with the
 * configuration asked for. The cases cover placement, the desktop size as fallback, the way into
 * fullscreen and back, and multisampling. The last one also listens to the console, because a
 * refused sample count shows there as well as in the window.
 */
#include "platform/window.hpp"
#include "utils/pure/log.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace platform {
namespace {

WindowConfig windowed(int x, int y, int w, int h) {
    // A configuration left alone opens fullscreen, as the desktop test below relies on, so a
    // windowed one has to switch that off.
    WindowConfig config;
    config.title = "window test";
    config.fullscreen = false;
    config.positioned = true;
    config.x = x;
    config.y = y;
    config.width = w;
    config.height = h;
    return config;
}

TEST(Window, OpensAtThePositionAndSizeAsked) {
    auto window = Window::create(windowed(30, 40, 300, 200));
    EXPECT_FALSE(window->fullscreen());
    EXPECT_EQ(window->position(), std::make_pair(30, 40));
    EXPECT_EQ(window->size(), std::make_pair(300, 200));
    // No HiDPI scaling under the offscreen driver: drawable pixels equal window units.
    EXPECT_EQ(window->drawableSize(), std::make_pair(300, 200));
    window->setPosition(70, 80);
    EXPECT_EQ(window->position(), std::make_pair(70, 80));
}

TEST(Window, ZeroSizeAndFullscreenTakeTheDesktop) {
    auto sized = Window::create(windowed(0, 0, 0, 0));
    EXPECT_EQ(sized->size(), sized->desktopSize());
    // The first window is closed before the second opens, so the two never exist together.
    sized.reset();

    // Only the title is set here: fullscreen comes from the defaults, and the size from the
    // desktop.
    WindowConfig config;
    config.title = "fullscreen";
    auto full = Window::create(config);
    EXPECT_TRUE(full->fullscreen());
    EXPECT_EQ(full->size(), full->desktopSize());
    EXPECT_EQ(full->drawableSize(), full->desktopSize());
}

TEST(Window, FullscreenToggleRestoresTheWindowedPlace) {
    auto window = Window::create(windowed(25, 35, 320, 240));
    // Going fullscreen replaces the reported size, so the window must remember 320 by 240 at (25,
    // 35) for the second toggle to bring back.
    window->toggleFullscreen();
    EXPECT_TRUE(window->fullscreen());
    EXPECT_EQ(window->size(), window->desktopSize());
    window->toggleFullscreen();
    EXPECT_FALSE(window->fullscreen());
    EXPECT_EQ(window->size(), std::make_pair(320, 240));
    EXPECT_EQ(window->position(), std::make_pair(25, 35));
    window->setFullscreen(false); // already windowed: nothing changes
    EXPECT_EQ(window->size(), std::make_pair(320, 240));
}

TEST(Window, MultisamplingGrantedOrRetriedWithout) {
    std::vector<std::string> lines;
    marbellow::Console::setSink([&](std::string_view line) { lines.emplace_back(line); });

    auto config = windowed(0, 0, 200, 100);
    config.msaa = 4;
    auto granted = Window::create(config);
    EXPECT_EQ(granted->samples(), 4);
    // A request that is granted prints nothing, so the single line counted further down belongs to
    // the refusal.
    EXPECT_TRUE(lines.empty());
    granted.reset();

    config.msaa = 64; // more than the software rasteriser offers
    auto refused = Window::create(config);
    // A refusal still yields a window of the size asked, only with 0 samples.
    EXPECT_EQ(refused->samples(), 0);
    EXPECT_EQ(refused->size(), std::make_pair(200, 100));
    // Asserted rather than expected, since the next check reads the first line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("multisampling refused: 64 samples"), std::string::npos) << lines[0];

    marbellow::Console::setSink(nullptr);
}

} // namespace
} // namespace platform
