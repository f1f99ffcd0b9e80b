#pragma once

#include "platform/graphics/font.hpp"
#include "platform/graphics/image.hpp"
#include "platform/graphics/renderer.hpp"
#include "platform/window.hpp"
#include "support/font_files.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace platform::test {

// A small window with a renderer on the real (offscreen) GL, made for each test.
class GlFrame : public ::testing::Test {
  protected:
    static constexpr int width = 320, height = 240;

    void SetUp() override;
    void TearDown() override;

    // The back buffer as drawn so far, rows from the top.
    ImageData frame() { return renderer->readPixels(); }
    // Writes the picture among the test artifacts and gives the path.
    static std::string savePicture(const ImageData& image, const std::string& name);

    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
};

struct Rgba {
    int r, g, b, a;
};
Rgba rgbaAt(const ImageData& image, int x, int y);
// Within `tolerance` on every colour channel (alpha is not compared).
::testing::AssertionResult colourNear(const ImageData& image, int x, int y, Rgba want,
                                      int tolerance = 3);
// The number of pixels in the rectangle whose colour differs from `background` by more than 40.
int inkIn(const ImageData& image, int x0, int y0, int x1, int y1, Rgba background);

using marbellow::test::arabicFont;
using marbellow::test::cjkFont;
using marbellow::test::faceFromFile;
using marbellow::test::latinFont;

// An image of solid quadrants: red top-left, green top-right, blue bottom-left, white
// bottom-right.
ImageData quadrantPixels(int size);

} // namespace platform::test
