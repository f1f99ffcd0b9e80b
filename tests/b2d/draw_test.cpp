/*
 * Draws a small physics world as outlines into a window, reads the pixels back and looks for
 * colour at points worked out from the world's geometry. Bodies are expected in green and joints
 * in red, so the channel tells which of the two was drawn.
 */
#include "platform/graphics/image.hpp"
#include "platform/graphics/renderer.hpp"
#include "platform/window.hpp"
#include "support/artifacts.hpp"
#include "support/gl_window.hpp"
#include "utils/host/b2d/draw.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace marbellow::b2d {
namespace {

// Red is the lowest byte of a pixel and green the one above it.
unsigned char red(const platform::ImageData& img, int x, int y) {
    return img.pixel(x, y) & 0xff;
}
unsigned char green(const platform::ImageData& img, int x, int y) {
    return (img.pixel(x, y) >> 8) & 0xff;
}

// Anything bright within two pixels of (x, y), in the chosen channel.
bool near(const platform::ImageData& img, double x, double y, bool wantGreen) {
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const int px = static_cast<int>(std::lround(x)) + dx;
            const int py = static_cast<int>(std::lround(y)) + dy;
            if ((wantGreen ? green(img, px, py) : red(img, px, py)) > 128) {
                return true;
            }
        }
    }
    return false;
}

TEST(Outlines, PulleyOverItsGroundAnchorsAndATurnedRadiusLine) {
    auto window = test::openWindow("outline test", 400, 400);
    platform::Renderer renderer(*window);
    renderer.clear({0, 0, 0, 1});

    World world;
    const BodyPtr a = world.newBody("dynamic", -1, 0);
    a->newCircle(0.5);
    const BodyPtr b = world.newBody("dynamic", 1, 0);
    b->newCircle(0.5);
    // After a quarter turn clockwise the body's own +x axis points along world -y, so its radius
    // line must run downwards.
    b->raw()->SetTransform(b->raw()->GetPosition(), -M_PI / 2);
    world.newPulleyJoint(a, b, -1, 1.5, 1, 1.5, -1, 0, 1, 0, 1, false);

    // 100 pixels per metre, y up, the origin at the centre; lines one pixel wide.
    renderer.translate(200, 200);
    renderer.scale(100, -100);
    renderer.setLineWidth(0.01);
    renderer.setColor(0, 1, 0, 1);
    Outlines outlines;
    outlines.draw(world, renderer);
    EXPECT_EQ(renderer.color().g, 0) << "red stays the colour";
    const platform::ImageData frame = renderer.readPixels();
    test::saveArtifact(frame, "b2d_outlines.png");
    // These repeat the renderer's transform: world (-1, 1) becomes pixel (100, 100).
    auto px = [](double wx) { return 200 + 100 * wx; };
    auto py = [](double wy) { return 200 - 100 * wy; };

    // Circle a has its centre at -1 and radius 0.5, so the rim's left end is at -1.5, pixel (50,
    // 200).
    EXPECT_TRUE(near(frame, px(-1.5), py(0), true)) << "circle a's rim in the body colour";
    EXPECT_TRUE(near(frame, px(-0.75), py(0), true)) << "circle a's radius line along +x";
    EXPECT_TRUE(near(frame, px(1), py(-0.25), true)) << "body b turned: its radius line goes down";
    // The point lies between the centre at 1 and the rim at 1.5, so only an unturned radius line
    // could colour it.
    EXPECT_FALSE(near(frame, px(1.25), py(0), true)) << "and not along world x";
    EXPECT_TRUE(near(frame, px(-1), py(1), false)) << "pulley: anchor a up to ground a";
    EXPECT_TRUE(near(frame, px(0), py(1.5), false)) << "across between the ground anchors";
    EXPECT_TRUE(near(frame, px(1), py(1), false)) << "down to anchor b";
    EXPECT_FALSE(near(frame, px(0), py(0), false)) << "no straight line from a to b";
}

} // namespace
} // namespace marbellow::b2d
