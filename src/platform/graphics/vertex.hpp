#pragma once

#include "platform/graphics/types.hpp"

#include <algorithm>
#include <cstdint>

namespace platform {

// The one vertex layout every draw goes out in: position in target pixels, texture coordinates,
// colour as four bytes r, g, b, a (in memory order).
struct GpuVertex {
    float x, y, u, v;
    std::uint32_t rgba;
};

inline std::uint32_t packColor(float r, float g, float b, float a) {
    auto byte = [](float v) {
        return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return byte(r) | byte(g) << 8 | byte(b) << 16 | byte(a) << 24;
}
inline std::uint32_t packColor(const Color& c) {
    return packColor(c.r, c.g, c.b, c.a);
}

// The product of two packed colours, channel by channel.
inline std::uint32_t modulate(std::uint32_t x, std::uint32_t y) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        std::uint32_t p = ((x >> shift) & 0xff) * ((y >> shift) & 0xff);
        out |= ((p + 127) / 255) << shift;
    }
    return out;
}

} // namespace platform
