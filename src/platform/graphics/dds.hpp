#pragma once

#include "platform/graphics/image.hpp"

#include <optional>
#include <span>

namespace platform {

// The first picture of a DDS file as RGBA: uncompressed RGB or RGBA described by bit masks, or
// DXT1, DXT3 or DXT5 blocks decoded on the CPU. Further mipmap levels are ignored. None for a
// truncated or malformed file or another pixel format.
std::optional<ImageData> decodeDds(std::span<const unsigned char> bytes);

} // namespace platform
