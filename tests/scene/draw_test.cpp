/*
 * Draws small scenes into a real window and compares single pixels of the result with colours
 * worked out by hand. Each test sets up a view over part or all of the window, fills its layers
 * with sprites of one plain white square, draws, and reads the frame back. Coordinates are chosen
 * so that one world unit is 100 pixels, which makes each expected position easy to derive.
 */
#include "platform/graphics/image.hpp"
#include "platform/graphics/renderer.hpp"
#include "platform/graphics/shader.hpp"
#include "platform/window.hpp"
#include "support/artifacts.hpp"
#include "support/gl_window.hpp"
#include "utils/host/scene/constructors.hpp"

#include <gtest/gtest.h>

namespace marbellow::scene {
namespace {

struct Rgb {
    int r, g, b;
};

// Red is in the lowest byte of a pixel, then green, then blue; the alpha in the top byte is
// ignored.
Rgb at(const platform::ImageData& img, int x, int y) {
    const unsigned p = img.pixel(x, y);
    return {static_cast<int>(p & 0xff), static_cast<int>((p >> 8) & 0xff),
            static_cast<int>((p >> 16) & 0xff)};
}

// Allows a difference of 3 per channel for rounding in blending and conversion.
void expectColour(const platform::ImageData& img, int x, int y, Rgb want, const char* what) {
    const Rgb got = at(img, x, y);
    EXPECT_NEAR(got.r, want.r, 3) << what << " at " << x << ", " << y;
    EXPECT_NEAR(got.g, want.g, 3) << what << " at " << x << ", " << y;
    EXPECT_NEAR(got.b, want.b, 3) << what << " at " << x << ", " << y;
}

void save(const platform::ImageData& img, const std::string& name) {
    test::saveArtifact(img, name);
}

// A white square image of 10 by 10 pixels.
std::shared_ptr<platform::Image> square() {
    platform::ImageData data;
    data.width = data.height = 10;
    // Four bytes per pixel, all at 255: opaque white, so a sprite's colour shows unchanged.
    data.pixels.assign(10 * 10 * 4, 255);
    return std::make_shared<platform::Image>(data);
}

TEST(SceneDrawing, ViewLayersAndSpritesLandOnKnownPixels) {
    auto window = test::openWindow("scene test", 800, 500);
    platform::Renderer renderer(*window);
    renderer.clear({0, 0, 1, 1}); // outside the viewport stays blue

    const ViewPtr view = newView(0, 0, 600, 400);
    // 6 by 4 units over 600 by 400 pixels, so the world origin falls on pixel (300, 200).
    view->setScene(0, 0, 6, 4);
    view->setBackgroundRGB(0, 64, 0);
    view->setVisible(false); // a hidden view still draws
    const auto img = square();
    // Layers draw in the order they are made, so the white square here lies beneath the sprites in
    // `front`.
    const LayerPtr back = view->newLayer(0, 0);
    const LayerPtr front = view->newLayer(0, 0);

    // World point (1.5, 1): a 0.2 m red square centred there, drawn at (450, 100).
    const SpritePtr red = front->newSprite(1.5, -1);
    // 10 pixels at 0.02 make 0.2 units, or 20 pixels on screen, and the origin (5, 5) centres the
    // square on the sprite's position.
    red->setGraphic(img, {0, 0, 0, 0.02, 0.02, 5, 5});
    red->setColorRGB(255, 0, 0);
    // A half-transparent yellow square over a white one at the origin.
    const SpritePtr white = back->newSprite(0, 0);
    // At 0.04 the square is 40 pixels wide and reaches 10 pixels beyond the one drawn over it on
    // each side.
    white->setGraphic(img, {0, 0, 0, 0.04, 0.04, 5, 5});
    const SpritePtr over = front->newSprite(0, 0);
    over->setGraphic(img, {0, 0, 0, 0.02, 0.02, 5, 5});
    over->setColorRGB(0, 0, 255);
    over->setAlpha(0.5);
    // Hidden things draw nothing.
    const LayerPtr hidden = view->newLayer(0, 0);
    // Would cover 100 by 100 pixels around (150, 300) if it were drawn, so the sample there cannot
    // miss it.
    hidden->newSprite(-1.5, 1)->setGraphic(img, {0, 0, 0, 0.1, 0.1, 5, 5});
    hidden->setVisible(false);
    const SpritePtr off = front->newSprite(1.5, 1);
    off->setGraphic(img, {0, 0, 0, 0.1, 0.1, 5, 5});
    // The number 1 is not taken as true here, so it hides the sprite.
    off->setVisible(Value(1));

    view->draw(renderer);
    const platform::ImageData frame = renderer.readPixels();
    // Saved before the checks, so the picture is there to look at when one of them fails.
    save(frame, "scene_view.png");

    expectColour(frame, 450, 100, {255, 0, 0}, "world (1.5, 1)");
    // Half of blue over white: red and green come to 0.5 * 255, about 128, while blue stays at
    // 255.
    expectColour(frame, 300, 200, {128, 128, 255}, "blue at half over white");
    // 15 pixels from the centre is outside the small square, which reaches 10, and inside the
    // white one, which reaches 20.
    expectColour(frame, 300 + 15, 200, {255, 255, 255}, "the white square around it");
    expectColour(frame, 150, 300, {0, 64, 0}, "hidden layer");
    expectColour(frame, 450, 300 + 0, {0, 64, 0}, "hidden sprite");
    // The viewport ends at x = 600 and y = 400, so this sample and the next keep the clear colour
    // and not the view's background.
    expectColour(frame, 700, 200, {0, 0, 255}, "outside the viewport");
    expectColour(frame, 300, 450, {0, 0, 255}, "below the viewport");
}

// A sprite at no alpha sends nothing to the GL; through a shader, which may draw regardless, it
// still draws.
TEST(SceneDrawing, ASpriteAtNoAlphaDrawsOnlyThroughAShader) {
    auto window = test::openWindow("scene test", 200, 200);
    platform::Renderer renderer(*window);
    renderer.clear({0, 0, 0, 1});
    const ViewPtr view = newView(0, 0, 200, 200);
    view->setScene(0, 0, 2, 2);
    const LayerPtr layer = view->newLayer(0, 0);
    const SpritePtr glow = layer->newSprite(0, 0);
    glow->setGraphic(square(), {0, 0, 0, 0.1, 0.1, 5, 5});
    glow->setAlpha(0);
    glow->setMode(platform::BlendMode::add);
    view->draw(renderer);
    // Sends whatever the draw had queued, so that the zero counts below mean nothing was drawn and
    // not that it was still waiting.
    renderer.flush();
    EXPECT_EQ(renderer.verticesSent(), 0u);
    EXPECT_EQ(renderer.drawCalls(), 0);

    // Ignores the colour and alpha passed in and returns opaque white, so the sprite shows
    // although its own alpha is 0.
    auto opaque = platform::Shader::compile(
        renderer, "vec4 effect(vec4 c, sampler2D t, vec2 uv) { return vec4(1, 1, 1, 1); }");
    // An assertion that stops the test, because the result is dereferenced next.
    ASSERT_TRUE(opaque);
    glow->setShader(std::make_shared<platform::Shader>(std::move(*opaque)));
    view->draw(renderer);
    const platform::ImageData frame = renderer.readPixels();
    // White added to the black background gives full white. The square covers 100 by 100 pixels
    // around the centre of the window, which is sampled here.
    expectColour(frame, 100, 100, {255, 255, 255}, "the sprite through its shader");
    glow->setShader(nullptr);
}

} // namespace
} // namespace marbellow::scene
