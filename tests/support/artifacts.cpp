#include "support/artifacts.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace marbellow::test {

std::string saveArtifact(const platform::ImageData& picture, const std::string& name,
                         const char* fallback) {
    const char* folder = std::getenv("MARBELLOW_ARTIFACTS");
    if (!folder && !fallback) {
        return {};
    }
    const std::filesystem::path path = std::filesystem::path(folder ? folder : fallback) / name;
    std::filesystem::create_directories(path.parent_path());
    const std::vector<unsigned char> png = platform::encodePng(picture);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return path.string();
}

} // namespace marbellow::test
