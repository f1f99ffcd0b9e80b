/*
 * Ages a frame in place: each pixel becomes one grey, scaled by vignette, line and flicker, with
 * grain added last. The randomness is a hash of position and frame index, so no state is kept
 * between frames.
 */
#include "film.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace videomaker {

namespace {

// A hash of a pixel and frame, 0 to 1.
double grain(int x, int y, int index) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^
                      static_cast<std::uint32_t>(y) * 19349663u ^
                      static_cast<std::uint32_t>(index) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<double>(h & 0xffff) / 0xffff;
}

} // namespace

void ageFrame(platform::ImageData& frame, int index) {
    // One hash value for the whole frame, giving a brightness from 0.98 to 1.02.
    const double flicker = 1.0 + 0.04 * (grain(index, 7, 3) - 0.5);
    const double cx = frame.width / 2.0, cy = frame.height / 2.0;
    for (int y = 0; y < frame.height; ++y) {
        const double line = y % 2 ? 0.86 : 1.0;
        for (int x = 0; x < frame.width; ++x) {
            unsigned char* p = &frame.pixels[(static_cast<std::size_t>(y) * frame.width + x) * 4];
            const double grey = (0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2]) / 255;
            const double dx = (x - cx) / cx, dy = (y - cy) / cy;
            // 1 at the centre, 0.65 in a corner, where dx and dy are both about 1 in size.
            const double vignette = 1.0 - 0.35 * (dx * dx + dy * dy) / 2;
            const double value =
                (grey * vignette * line * flicker + 0.045 * (grain(x, y, index) - 0.5)) * 255;
            const auto byte = static_cast<unsigned char>(std::clamp(value, 0.0, 255.0));
            p[0] = p[1] = p[2] = byte;
            p[3] = 255;
        }
    }
}

} // namespace videomaker
