#pragma once

#include "platform/graphics/image.hpp"

#include <optional>
#include <span>

namespace platform {

// The pixels of a PNG of the one form the game's images have: 8-bit RGBA, not interlaced, no
// chunk beyond the image data that changes the pixels. Its data inflates in one pass, several
// times faster than the general decoder. None for any other form and for a file that does not
// decode, which the general decoder then judges.
std::optional<ImageData> decodeRgbaPng(std::span<const unsigned char> bytes);

} // namespace platform
