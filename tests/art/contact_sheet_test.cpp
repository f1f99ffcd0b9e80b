#include "support/contact_sheet.hpp"
#include "support/data_tree.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <stb/stb_image.h>

namespace {

// Writes every shared picture and mesh into one sheet for people to look at, with an index of
// the cells beside it.
TEST(ContactSheet, AllSharedImagesAndMeshes) {
    arttest::ContactSheet sheet(12, 128);
    std::ofstream index(arttest::artifactsDir() / "contact_sheet.txt");
    const auto data = arttest::dataDir();
    for (const auto& name : arttest::imageNames(500)) {
        int w, h, n;
        auto path = data / "gfx" / "png" / "500" / name.substr(1);
        unsigned char* pixels = stbi_load(path.string().c_str(), &w, &h, &n, 4);
        ASSERT_NE(pixels, nullptr) << name;
        sheet.addPicture({pixels, pixels + static_cast<std::size_t>(w) * h * 4}, w, h);
        stbi_image_free(pixels);
        index << sheet.count() << " " << name << "\n";
    }
    for (const auto& name : arttest::meshNames()) {
        auto mesh = arttest::readMesh(data / "gfx" / "ser" / name.substr(1));
        ASSERT_TRUE(mesh.error.empty()) << name << ": " << mesh.error;
        sheet.addMesh(mesh.coords, mesh.width, mesh.height);
        index << sheet.count() << " " << name << "\n";
    }
    ASSERT_GT(sheet.count(), 0);
    EXPECT_TRUE(sheet.write((arttest::artifactsDir() / "contact_sheet.png").string()));
}

} // namespace
