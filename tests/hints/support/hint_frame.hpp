#pragma once

#include "core/level/hints.hpp"
#include "platform/graphics/font.hpp"
#include "platform/graphics/image.hpp"
#include "platform/graphics/renderer.hpp"
#include "platform/window.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>

namespace marbellow::test {

// A headless window with its renderer, the message fonts in the game's Noto faces (Latin with
// Arabic and CJK fallbacks) and a hints module over them, for each test.
class HintFrame : public ::testing::Test {
  protected:
    static constexpr int width = 640, height = 400;

    void SetUp() override;
    void TearDown() override;

    // Draws one frame of dt seconds over a soft backdrop; the result of `draw`.
    bool drawFrame(double dt);
    // Writes the back buffer under $MARBELLOW_ARTIFACTS as a PNG and gives it back.
    platform::ImageData savePicture(const std::string& name);

    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::Renderer> renderer;
    std::unique_ptr<platform::Font> small, medium;
    HintFonts fonts;
    std::pair<int, int> size{width, height};
    std::unique_ptr<Hints> hints;
};

// The number of pixels in the rectangle darker than mid grey (the text's ink on the white box).
int darkIn(const platform::ImageData& image, int x0, int y0, int x1, int y1);
bool whiteAt(const platform::ImageData& image, int x, int y);

} // namespace marbellow::test
