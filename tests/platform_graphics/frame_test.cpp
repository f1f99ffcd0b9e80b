#include "platform/graphics/canvas.hpp"
#include "platform/graphics/mesh.hpp"
#include "platform/graphics/shader.hpp"
#include "platform/graphics/text.hpp"
#include "platform_graphics/support/gl_frame.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace platform::test {
namespace {

constexpr Rgba background{20, 20, 40, 255};

// Swaps red and blue, scaled by a uniform, to show the canvas went through the shader.
constexpr const char* swapEffect = R"(
uniform float gain;
vec4 effect(vec4 color, sampler2D tex, vec2 uv) {
    vec4 t = texture(tex, uv);
    return color * vec4(t.b * gain, t.g, t.r * gain, t.a);
}
)";

using Frame = GlFrame;

// One frame with every kind of drawable, checked at known pixels and kept as a picture.
TEST_F(Frame, ImageMeshBlendingCanvasShaderAndText) {
    Renderer& r = *renderer;
    r.clear({20 / 255.f, 20 / 255.f, 40 / 255.f, 1});

    // Image: 16 pixels of quadrants drawn four times as large at (20, 20).
    Image image(quadrantPixels(16));
    r.draw(image, Placement{20, 20, 0, 4, 4});

    // Mesh with vertex colours, tinted by the draw colour.
    std::vector<Vertex> square{{0, 0, 0, 0, {1, 1, 0.5f, 1}},
                               {40, 0, 0, 0, {1, 1, 0.5f, 1}},
                               {40, 40, 0, 0, {1, 1, 0.5f, 1}},
                               {0, 40, 0, 0, {1, 1, 0.5f, 1}}};
    Mesh mesh(square, MeshMode::fan);
    r.setColor(1, 0.5f, 1);
    r.draw(mesh, Placement{100, 20});

    // Additive: green at half alpha over a red square and over the background.
    r.setColor(1, 0, 0);
    r.rectangle(DrawMode::fill, 160, 20, 60, 60);
    r.setBlendMode(BlendMode::add);
    r.setColor(0, 1, 0, 0.5f);
    r.rectangle(DrawMode::fill, 190, 20, 60, 60);
    r.setBlendMode(BlendMode::alpha);

    // Canvas: red over blue, then drawn through the swapping shader.
    Canvas canvas(64, 64);
    r.setCanvas(&canvas);
    r.clear({0, 0, 0, 0});
    r.setColor(1, 0, 0);
    r.rectangle(DrawMode::fill, 0, 0, 64, 32);
    r.setColor(0, 0, 1);
    r.rectangle(DrawMode::fill, 0, 32, 64, 32);
    r.setCanvas(nullptr);
    std::string error;
    auto shader = Shader::compile(r, swapEffect, &error);
    ASSERT_TRUE(shader) << error;
    EXPECT_TRUE(shader->send("gain", 1.0f));
    EXPECT_FALSE(shader->send("missing", 1.0f));
    r.setColor(1, 1, 1);
    r.setShader(&*shader);
    r.draw(canvas, Placement{256, 20});
    r.setShader(nullptr);

    // Text in four scripts; the last two come from the fallback faces.
    Font font({faceFromFile(latinFont), faceFromFile(arabicFont), faceFromFile(cjkFont)}, 22);
    const char* lines[] = {"Marbellow Ab", "Привет, мир",
                           "\uFEE3\uFEAE\uFEA3\uFE92\uFE8E", // presentation forms
                           "こんにちは日本"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_GT(font.width(lines[i]), 30) << lines[i];
        r.print(font, lines[i], 20, 100 + i * 34);
    }
    ImageData picture = frame();
    savePicture(picture, "platform_graphics_frame.png");

    EXPECT_TRUE(colourNear(picture, 36, 36, {255, 0, 0, 255}));
    EXPECT_TRUE(colourNear(picture, 68, 36, {0, 255, 0, 255}));
    EXPECT_TRUE(colourNear(picture, 36, 68, {0, 0, 255, 255}));
    EXPECT_TRUE(colourNear(picture, 68, 68, {255, 255, 255, 255}));
    EXPECT_TRUE(colourNear(picture, 120, 40, {255, 128, 128, 255}));
    EXPECT_TRUE(colourNear(picture, 170, 50, {255, 0, 0, 255}));
    EXPECT_TRUE(colourNear(picture, 205, 50, {255, 128, 0, 255}));
    EXPECT_TRUE(colourNear(picture, 235, 50, {20, 148, 40, 255}));
    EXPECT_TRUE(colourNear(picture, 288, 36, {0, 0, 255, 255}));
    EXPECT_TRUE(colourNear(picture, 288, 68, {255, 0, 0, 255}));
    EXPECT_TRUE(colourNear(picture, 300, 150, background));
    for (int i = 0; i < 4; ++i) {
        int top = 100 + i * 34;
        EXPECT_GT(inkIn(picture, 20, top, 20 + static_cast<int>(font.width(lines[i])), top + 30,
                        background),
                  60)
            << lines[i];
    }
}

TEST(Font, FallbackFacesSupplyWhatTheMainFaceLacks) {
    Font latinOnly({faceFromFile(latinFont)}, 22);
    EXPECT_EQ(latinOnly.width("日本"), 0);
    EXPECT_EQ(latinOnly.width("\uFEE3\uFEAE"), 0);
    Font chained({faceFromFile(latinFont), faceFromFile(cjkFont)}, 22);
    EXPECT_GT(chained.width("日本"), 30);
    // Metrics come from the main face whatever the fallbacks are.
    EXPECT_EQ(chained.ascent(), latinOnly.ascent());
    EXPECT_EQ(chained.height(), latinOnly.height());
}

} // namespace
} // namespace platform::test
