/*
 * Draws small scenes with the fixture's renderer, reads them back and compares chosen pixels with
 * colours worked out from the coordinates. Most sample points sit just inside or just outside an
 * edge, so a shape that is shifted, flipped or of the wrong width fails. Other tests look at the
 * renderer's state directly, or check that bad input is refused by an exception or an empty
 * result. State set on the renderer carries over to later draws within a test, so the order of
 * calls matters.
 */
#include "platform/error.hpp"
#include "platform/graphics/canvas.hpp"
#include "platform/graphics/shader.hpp"
#include "platform_graphics/support/gl_frame.hpp"

#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace platform::test {
namespace {

constexpr Rgba black{0, 0, 0, 255};
constexpr Rgba white{255, 255, 255, 255};

using Drawing = GlFrame;

TEST_F(Drawing, RepeatIsChosenPerDrawAndNeverStoredOnTheImage) {
    // The quadrants are red and green above, blue and white below.
    Image image(quadrantPixels(2)); // one pixel per quadrant
    renderer->clear();
    // A quad twice the image's size, 16 pixels per texel: beyond the image it repeats or clamps.
    Quad repeat{0, 0, 4, 4, Wrap::repeat};
    Quad clamp{0, 0, 4, 4, Wrap::clamp};
    renderer->draw(image, repeat, Placement{0, 0, 0, 16, 16});
    // The clamped draw sits between two repeated ones that share its image, so a wrap mode left
    // behind by one draw would show in the next.
    renderer->draw(image, clamp, Placement{100, 0, 0, 16, 16});
    renderer->draw(image, repeat, Placement{200, 0, 0, 16, 16});
    ImageData picture = frame();
    savePicture(picture, "platform_graphics_wrap.png");
    // Texel (2.5, 0.5): repeated, it is texel (0.5, 0.5), red; clamped, the green edge.
    EXPECT_TRUE(colourNear(picture, 40, 8, {255, 0, 0, 255}, 20));
    // 40 pixels into the quad is 40 / 16 = 2.5 texels, past the image's two, so clamping holds the
    // right column.
    EXPECT_TRUE(colourNear(picture, 140, 8, {0, 255, 0, 255}, 20));
    EXPECT_TRUE(colourNear(picture, 240, 8, {255, 0, 0, 255}, 20));
    // Texel (2.5, 2.5): the repeat's red again, the clamp's white corner.
    EXPECT_TRUE(colourNear(picture, 40, 40, {255, 0, 0, 255}, 20));
    EXPECT_TRUE(colourNear(picture, 140, 40, white, 20));
}

TEST_F(Drawing, ScissorClipsDrawsAndClearsOnWindowAndCanvas) {
    renderer->clear();
    // Covers columns 10 to 39 and rows 20 to 59. The samples below lie a pixel or two either side
    // of each edge.
    renderer->setScissor({10, 20, 30, 40});
    renderer->rectangle(DrawMode::fill, 0, 0, width, height);
    renderer->clearScissor();
    renderer->setScissor({200, 200, 10, 10});
    // The clear is held to the scissor too: (205, 205) turns blue while (195, 205) keeps the first
    // clear's black.
    renderer->clear({0, 0, 1, 1});
    renderer->clearScissor();
    ImageData picture = frame();
    EXPECT_TRUE(colourNear(picture, 12, 22, white));
    EXPECT_TRUE(colourNear(picture, 38, 58, white));
    EXPECT_TRUE(colourNear(picture, 8, 22, black));
    EXPECT_TRUE(colourNear(picture, 12, 18, black));
    EXPECT_TRUE(colourNear(picture, 41, 30, black));
    EXPECT_TRUE(colourNear(picture, 20, 61, black));
    EXPECT_TRUE(colourNear(picture, 205, 205, {0, 0, 255, 255}));
    EXPECT_TRUE(colourNear(picture, 195, 205, black));

    // On a canvas, y still runs down from its top row.
    Canvas canvas(64, 64);
    renderer->setCanvas(&canvas);
    // Keeps rows 0 to 15. Were y counted from the bottom, the strip would be rows 48 to 63 and the
    // sample at row 5 would be empty.
    renderer->setScissor({0, 0, 64, 16});
    renderer->rectangle(DrawMode::fill, 0, 0, 64, 64);
    renderer->clearScissor();
    // Read while the canvas is still the target, before drawing goes back to the window.
    ImageData inside = renderer->readPixels();
    renderer->setCanvas(nullptr);
    EXPECT_EQ(rgbaAt(inside, 5, 5).a, 255);
    EXPECT_EQ(rgbaAt(inside, 5, 30).a, 0);
}

TEST_F(Drawing, ShapesCoverWhatTheyShould) {
    renderer->clear();
    renderer->roundedRectangle(DrawMode::fill, 20, 20, 100, 60, 20);
    renderer->setLineWidth(4);
    renderer->line(150, 30, 300, 30);
    std::vector<Vec2> corner{{150, 60}, {250, 60}, {250, 140}};
    renderer->polyline(corner);
    std::vector<Vec2> triangle{{20, 120}, {100, 120}, {20, 200}};
    renderer->polygon(DrawMode::fill, triangle);
    renderer->setPointSize(6);
    std::vector<Vec2> dot{{200, 200}};
    renderer->points(dot);
    // The transform scales line widths with everything else.
    renderer->push();
    renderer->translate(150, 180);
    // Scaling after the move leaves the start at (150, 180). The line then runs to x = 170, and
    // its width of 2 becomes 4, covering rows 178 to 181.
    renderer->scale(2, 2);
    renderer->setLineWidth(2);
    renderer->line(0, 0, 10, 0);
    renderer->pop();
    ImageData picture = frame();
    savePicture(picture, "platform_graphics_shapes.png");

    EXPECT_TRUE(colourNear(picture, 70, 50, white));  // inside the rounded box
    EXPECT_TRUE(colourNear(picture, 21, 50, white));  // its straight edge
    // The corner's arc is centred on (40, 40) with radius 20. This pixel's centre is about 24.7
    // away, so it is outside.
    EXPECT_TRUE(colourNear(picture, 22, 22, black));  // its cut corner
    EXPECT_TRUE(colourNear(picture, 70, 22, white));  // its top edge
    EXPECT_TRUE(colourNear(picture, 200, 30, white)); // the line, 4 wide
    // A width of 4 about y = 30 reaches from 28 to 32, so row 33 is clear.
    EXPECT_TRUE(colourNear(picture, 200, 33, black));
    // The corner is at (250, 60) and the mitre extends it to (252, 58). Two square-ended segments
    // would leave this pixel empty.
    EXPECT_TRUE(colourNear(picture, 251, 59, white)); // the polyline's mitred corner
    EXPECT_TRUE(colourNear(picture, 249, 100, white));
    EXPECT_TRUE(colourNear(picture, 40, 140, white));  // inside the triangle
    // The slanted side is x + y = 220: (40, 140) adds up to 180, this one to 280.
    EXPECT_TRUE(colourNear(picture, 90, 190, black));  // past its slanted side
    EXPECT_TRUE(colourNear(picture, 202, 202, white)); // the point, 6 pixels
    // Six pixels centred on 200 span 197 to 203.
    EXPECT_TRUE(colourNear(picture, 204, 200, black));
    EXPECT_TRUE(colourNear(picture, 160, 181, white)); // scaled line: 4 pixels wide
    EXPECT_TRUE(colourNear(picture, 160, 178, white));
    EXPECT_TRUE(colourNear(picture, 160, 184, black));
}

TEST_F(Drawing, TransformStackRestoresAndRefusesExtraPops) {
    renderer->push();
    renderer->translate(10, 0);
    renderer->rotate(std::numbers::pi / 2);
    renderer->translate(5, 0); // in the turned frame: down
    // The latest step acts on the point first: (5, 0) turns into (0, 5), then moves by 10 to (10,
    // 5).
    Vec2 p = renderer->transform().apply(0, 0);
    EXPECT_NEAR(p.x, 10, 1e-9);
    EXPECT_NEAR(p.y, 5, 1e-9);
    renderer->pop();
    // Compared exactly, so the pop must leave no rounding error behind.
    EXPECT_EQ(renderer->transform(), Transform{});
    // The one push is already undone, so this pop has nothing to restore.
    EXPECT_THROW(renderer->pop(), Error);
}

TEST_F(Drawing, ResetRestoresTheDefaults) {
    renderer->setColor(0.5f, 0.5f, 0.5f, 0.5f);
    renderer->setBlendMode(BlendMode::add);
    renderer->setScissor({0, 0, 1, 1});
    renderer->translate(3, 4);
    renderer->reset();
    EXPECT_EQ(renderer->color().a, 1);
    EXPECT_EQ(renderer->blendMode(), BlendMode::alpha);
    EXPECT_FALSE(renderer->scissor());
    EXPECT_EQ(renderer->transform(), Transform{});
    // Drawing shows that the reset reaches the output as well as the getters: the old 1 × 1
    // scissor would leave (100, 100) black.
    renderer->clear();
    renderer->rectangle(DrawMode::fill, 0, 0, width, height);
    EXPECT_TRUE(colourNear(frame(), 100, 100, white));
}

TEST_F(Drawing, AShaderThatDoesNotBuildIsReportedToTheCaller) {
    std::string error;
    auto shader =
        Shader::compile(*renderer, "vec4 effect(vec4 c) { return undefinedThing; }", &error);
    EXPECT_FALSE(shader);
    EXPECT_FALSE(error.empty());
    // A null error pointer is allowed; the failure then shows only in the empty result.
    EXPECT_FALSE(Shader::compile(*renderer, "", nullptr));
    // The renderer still draws after the failure.
    renderer->clear();
    renderer->rectangle(DrawMode::fill, 0, 0, 10, 10);
    EXPECT_TRUE(colourNear(frame(), 5, 5, white));
}

TEST_F(Drawing, FramesRoundTripThroughPng) {
    renderer->clear({0.2f, 0.4f, 0.6f, 1});
    renderer->setColor(1, 0, 0);
    renderer->rectangle(DrawMode::fill, 10, 10, 20, 20);
    ImageData picture = frame();
    std::vector<unsigned char> png = encodePng(picture);
    auto decoded = decodePng(png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, width);
    EXPECT_EQ(decoded->height, height);
    // PNG is lossless, so the bytes must match exactly, with no tolerance.
    EXPECT_EQ(decoded->pixels, picture.pixels);
    auto image = Image::fromPng(png);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), width);

    // Starts like a PNG but ends before the eight-byte signature is complete.
    std::vector<unsigned char> junk{0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_FALSE(Image::fromPng(junk));
    EXPECT_FALSE(decodePng({}));
    // 4 × 4 pixels of four bytes need 64 bytes, not 10.
    EXPECT_THROW(Image(ImageData{4, 4, std::vector<unsigned char>(10)}), Error);
}

} // namespace
} // namespace platform::test
