#pragma once

#include "platform/graphics/texture.hpp"

#include <optional>
#include <span>
#include <vector>

namespace platform {

// Pixels in memory: RGBA, 8 bits per channel, rows from the top.
struct ImageData {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;

    // The pixel at (x, y) as r, g, b, a bytes in one word, r lowest.
    unsigned pixel(int x, int y) const;
};

std::optional<ImageData> decodePng(std::span<const unsigned char> bytes);
std::vector<unsigned char> encodePng(const ImageData& image);

// A picture on the GPU, filtered linearly. A GL context must be current.
class Image : public Texture {
  public:
    // None when the bytes are not a readable PNG.
    static std::optional<Image> fromPng(std::span<const unsigned char> bytes);
    // Throws platform::Error when the pixels do not match the size.
    explicit Image(const ImageData& data);

    Image(Image&&) noexcept = default;
    Image& operator=(Image&&) noexcept = default;
};

} // namespace platform
