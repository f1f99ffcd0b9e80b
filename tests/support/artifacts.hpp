#pragma once

#include "platform/graphics/image.hpp"

#include <string>

namespace marbellow::test {

// Writes the picture as a PNG at $MARBELLOW_ARTIFACTS/<name>, making the folders; without the
// variable under `fallback`, or nowhere when that is null. The path written, empty when none.
std::string saveArtifact(const platform::ImageData& picture, const std::string& name,
                         const char* fallback = ".");

} // namespace marbellow::test
