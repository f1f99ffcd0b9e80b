#pragma once

#include "platform/graphics/image.hpp"

#include <filesystem>
#include <string>

namespace marbellow::test {

// The folder of test output: $MARBELLOW_ARTIFACTS (a relative value lies under the build folder),
// or the build folder's artifacts/ when it is unset. Never the working folder.
std::filesystem::path artifactsFolder();

// Where the artifact of this name (it may hold sub-folders) goes; makes its folders.
std::filesystem::path artifactPath(const std::string& name);

// Writes the picture as a PNG at artifactPath(name); gives the path written.
std::string saveArtifact(const platform::ImageData& picture, const std::string& name);

} // namespace marbellow::test
