/*
 * Gives a test its own window, renderer, fonts and hints, paints a backdrop under the message in
 * each frame, and reads pixels back for colour checks. The hints work on the fixture's font record
 * and ask a callback for its size member, so a test that changes either one between frames sees
 * the effect at the next draw. A picture shows the last frame drawn, so drawing comes before
 * saving.
 */
#include "hints/support/hint_frame.hpp"

#include "support/artifacts.hpp"
#include "support/font_files.hpp"
#include "support/gl_window.hpp"

#include <tuple>
#include <vector>

namespace marbellow::test {

namespace {

// The shift binds tighter than the mask: 0x112233 with shift 8 becomes 0x1122, and the mask leaves
// 0x22.
unsigned channel(unsigned pixel, int shift) {
    return pixel >> shift & 0xff;
}

} // namespace

void HintFrame::SetUp() {
    std::tie(window, renderer) = openGlWindow("hints test", width, height);
    std::vector<platform::FontFace> faces{faceFromFile(latinFont), faceFromFile(arabicFont),
                                          faceFromFile(cjkFont)};
    small = std::make_unique<platform::Font>(faces, 18);
    medium = std::make_unique<platform::Font>(faces, 28);
    fonts = {small.get(), medium.get()};
    hints = std::make_unique<Hints>(fonts, [this] { return size; });
}

void HintFrame::TearDown() {
    // Users are released before what they use: the hints before the fonts their record points to,
    // and the renderer before its window.
    hints.reset();
    small.reset();
    medium.reset();
    renderer.reset();
    window.reset();
}

bool HintFrame::drawFrame(double dt) {
    renderer->reset();
    // A dusk sky, so the picture shows the message as it sits over a level.
    const int bands = 200;
    for (int i = 0; i < bands; ++i) {
        float t = static_cast<float>(i) / bands;
        renderer->setColor(0.32f + 0.45f * t, 0.42f + 0.25f * t, 0.62f - 0.1f * t);
        // The 200 bands are 2 pixels high in a window of 400. The extra pixel overlaps the next
        // band, which paints over it, so no seam shows between them.
        renderer->rectangle(platform::DrawMode::fill, 0, height * i / double(bands), width,
                            height / double(bands) + 1);
    }
    renderer->setColor(0.08f, 0.08f, 0.1f);
    renderer->rectangle(platform::DrawMode::fill, 0, height - 60, width, 60);
    // The message is drawn last so that it lies over the backdrop.
    return hints->draw(*renderer, dt);
}

platform::ImageData HintFrame::savePicture(const std::string& name) {
    platform::ImageData picture = renderer->readPixels();
    saveArtifact(picture, name);
    return picture;
}

int darkIn(const platform::ImageData& image, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            unsigned p = image.pixel(x, y);
            // Comparing the sum with 384 tests the mean of the three channels: (200, 100, 60) adds
            // up to 360 and counts as dark. The right and bottom edges of the rectangle are left
            // out.
            if (channel(p, 0) + channel(p, 8) + channel(p, 16) < 3 * 128) {
                ++count;
            }
        }
    }
    return count;
}

bool whiteAt(const platform::ImageData& image, int x, int y) {
    unsigned p = image.pixel(x, y);
    // The sky's channels stay below 0.77, about 196 of 255, so the backdrop cannot pass for white.
    return channel(p, 0) > 250 && channel(p, 8) > 250 && channel(p, 16) > 250;
}

} // namespace marbellow::test
