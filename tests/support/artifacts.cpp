/*
 * Places test output below the build folder and writes pictures there: saving resolves the name to
 * a path, encodes the PNG, then writes the bytes.
 */
#include "support/artifacts.hpp"

#include <cstdlib>
#include <fstream>
#include <vector>

namespace marbellow::test {

std::filesystem::path artifactsFolder() {
    const std::filesystem::path build = MARBELLOW_BUILD_FOLDER;
    const char* folder = std::getenv("MARBELLOW_ARTIFACTS");
    // An empty variable counts as unset.
    if (!folder || !*folder) {
        return build / "artifacts";
    }
    return build / folder; // an absolute value replaces the build folder
}

std::filesystem::path artifactPath(const std::string& name) {
    const std::filesystem::path path = artifactsFolder() / name;
    std::filesystem::create_directories(path.parent_path());
    return path;
}

std::string saveArtifact(const platform::ImageData& picture, const std::string& name) {
    const std::filesystem::path path = artifactPath(name);
    const std::vector<unsigned char> png = platform::encodePng(picture);
    // The stream is a temporary, so the file is flushed and closed before the path goes back to
    // the caller.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return path.string();
}

} // namespace marbellow::test
