/*
 * Opens a window and renderer for a graphics test and judges the pictures read back from them.
 * SetUp fills both members from one call and TearDown empties them. The checks colourNear and
 * inkIn both read pixels through rgbaAt, so they share one channel order, while quadrantPixels
 * builds a source picture that shows by its colours which way up it was drawn.
 */
#include "platform_graphics/support/gl_frame.hpp"

#include "support/artifacts.hpp"
#include "support/gl_window.hpp"

#include <tuple>

namespace platform::test {

void GlFrame::SetUp() {
    std::tie(window, renderer) = marbellow::test::openGlWindow("graphics test", width, height);
}

void GlFrame::TearDown() {
    // The renderer goes first, while the window it was opened with still exists.
    renderer.reset();
    window.reset();
}

std::string GlFrame::savePicture(const ImageData& image, const std::string& name) {
    return marbellow::test::saveArtifact(image, name);
}

Rgba rgbaAt(const ImageData& image, int x, int y) {
    // Red sits in the lowest byte and alpha in the highest: 0xff0000ff unpacks to 255, 0, 0, 255.
    unsigned p = image.pixel(x, y);
    return {static_cast<int>(p & 0xff), static_cast<int>(p >> 8 & 0xff),
            static_cast<int>(p >> 16 & 0xff), static_cast<int>(p >> 24)};
}

::testing::AssertionResult colourNear(const ImageData& image, int x, int y, Rgba want,
                                      int tolerance) {
    Rgba got = rgbaAt(image, x, y);
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is " << got.r << " " << got.g << " " << got.b
           << ", want " << want.r << " " << want.g << " " << want.b;
}

int inkIn(const ImageData& image, int x0, int y0, int x1, int y1, Rgba background) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Rgba p = rgbaAt(image, x, y);
            // The three channel differences are summed: 20 + 10 + 10 is still background, 20 + 11
            // + 10 is ink. The right and bottom edges are exclusive.
            if (std::abs(p.r - background.r) + std::abs(p.g - background.g) +
                    std::abs(p.b - background.b) >
                40) {
                ++count;
            }
        }
    }
    return count;
}

ImageData quadrantPixels(int size) {
    ImageData image{size, size,
                    std::vector<unsigned char>(static_cast<std::size_t>(size * size) * 4)};
    // An odd size gives the extra pixel to the right and bottom: for 5 the halves are 2 and 3.
    int half = size / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            unsigned char* p = &image.pixels[static_cast<std::size_t>(y * size + x) * 4];
            bool right = x >= half, bottom = y >= half;
            p[0] = (!right && !bottom) || (right && bottom) ? 255 : 0;
            p[1] = (right && !bottom) || (right && bottom) ? 255 : 0;
            p[2] = (!right && bottom) || (right && bottom) ? 255 : 0;
            p[3] = 255;
        }
    }
    return image;
}

} // namespace platform::test
