/*
 * Renders shared art to PNG files for people to look at; the checks cover loading and writing, not
 * how the art looks. One test packs the 500 set's pictures and the meshes into a grid with a text
 * index. The other composes a scene: loadLayer turns four images into premultiplied floats,
 * Scene::draw blends them into a float buffer, and the test rounds that buffer to bytes. The order
 * of the draw calls matters, since each layer covers what was drawn before it.
 */
#include "support/artifacts.hpp"
#include "support/contact_sheet.hpp"
#include "support/data_tree.hpp"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <string>
#include <vector>

namespace {

// Writes every shared picture and mesh into one sheet for people to look at, with an index of
// the cells beside it.
TEST(ContactSheet, AllSharedImagesAndMeshes) {
    arttest::ContactSheet sheet(12, 128);
    std::ofstream index(marbellow::test::artifactPath("contact_sheet.txt"));
    const auto data = arttest::dataDir();
    for (const auto& name : arttest::imageNames(500)) {
        int w, h, n;
        // Names start with a slash, and joining an absolute path would discard the directories
        // before it, so the slash is dropped.
        auto path = data / "gfx" / "png" / "500" / name.substr(1);
        // The last argument forces four channels whatever the file holds, which is why the buffer
        // is w * h * 4 bytes long.
        unsigned char* pixels = stbi_load(path.string().c_str(), &w, &h, &n, 4);
        ASSERT_NE(pixels, nullptr) << name;
        sheet.addPicture({pixels, pixels + static_cast<std::size_t>(w) * h * 4}, w, h);
        stbi_image_free(pixels);
        // The picture is already counted, so the index numbers cells from 1.
        index << sheet.count() << " " << name << "\n";
    }
    for (const auto& name : arttest::meshNames()) {
        auto mesh = arttest::readMesh(data / "gfx" / "ser" / name.substr(1));
        ASSERT_TRUE(mesh.error.empty()) << name << ": " << mesh.error;
        sheet.addMesh(mesh.coords, mesh.width, mesh.height);
        index << sheet.count() << " " << name << "\n";
    }
    ASSERT_GT(sheet.count(), 0);
    EXPECT_TRUE(sheet.write(marbellow::test::artifactPath("contact_sheet.png").string()));
}

struct Layer {
    std::vector<float> rgba; // premultiplied
    int w = 0, h = 0;
};

// A file that can't be opened leaves w at 0, which the caller tests.
Layer loadLayer(const std::string& name, int ppm) {
    Layer l;
    int n = 0;
    const auto path = arttest::dataDir() / "gfx" / "png" / std::to_string(ppm) / name.substr(1);
    unsigned char* p = stbi_load(path.string().c_str(), &l.w, &l.h, &n, 4);
    if (!p) {
        return l;
    }
    l.rgba.resize(static_cast<std::size_t>(l.w) * l.h * 4);
    for (std::size_t i = 0; i < l.rgba.size(); i += 4) {
        float a = p[i + 3] / 255.0f;
        for (int c = 0; c < 3; ++c) {
            l.rgba[i + c] = p[i + c] / 255.0f * a;
        }
        l.rgba[i + 3] = a;
    }
    stbi_image_free(p);
    return l;
}

// The level's own drawing rules at one pixel per image pixel of the set: a stretched picture
// fills its w by h, a tiled one repeats at its natural density from its top-left corner.
struct Scene {
    int ppm, w, h;
    std::vector<float> rgb;
    // cx, cy, w and h are in world units and scale enlarges the picture about its centre. With
    // black set, only the alpha is used, giving a silhouette. shift slides a tiled picture's rows,
    // also in world units.
    void draw(const Layer& l, double cx, double cy, double w, double h, double scale, bool tile,
              bool black = false, double shift = 0) {
        const double ww = w * scale, hh = h * scale;
        for (int y = 0; y < this->h; ++y) {
            for (int x = 0; x < this->w; ++x) {
                // Pixel centres map to a world 6 wide and 5 high, origin in the middle and y
                // upward: at 250 ppm, pixel (0, 0) is (-2.998, 2.498).
                double wx = (x + 0.5) / ppm - 3, wy = 2.5 - (y + 0.5) / ppm;
                double u = (wx - cx) / ww + 0.5, v = (cy - wy) / hh + 0.5;
                if (u < 0 || u >= 1 || v < 0 || v >= 1) {
                    continue;
                }
                // Tiling counts unscaled pixels, so scale enlarges the tiles instead of adding
                // more: a height of 0.75 at 250 ppm spans 187.5 picture rows at any scale.
                int tx = tile ? static_cast<int>(u * w * ppm) % l.w : static_cast<int>(u * l.w);
                int ty = tile ? static_cast<int>(v * h * ppm + shift * ppm) % l.h
                              : static_cast<int>(v * l.h);
                const float* s = &l.rgba[(static_cast<std::size_t>(ty) * l.w + tx) * 4];
                float* d = &rgb[(static_cast<std::size_t>(y) * this->w + x) * 3];
                for (int c = 0; c < 3; ++c) {
                    d[c] = (black ? 0 : s[c]) + d[c] * (1 - s[3]);
                }
            }
        }
    }
};

// Level 1's backdrop as the level places it, with its two chains at two phases of their run,
// for people to judge the art in place.
TEST(ContactSheet, FirstSunsetBackdropInPlace) {
    const int ppm = 250;
    Scene scene{ppm, 6 * ppm, 5 * ppm, std::vector<float>(6 * ppm * 5 * ppm * 3, 0)};
    const Layer sky = loadLayer("/bg/sunset1g.png", ppm), band = loadLayer("/bg/sunset1h.png", ppm),
                building = loadLayer("/bg/building.png", ppm),
                chain = loadLayer("/bg/chain.png", ppm);
    // An empty layer must stop the test here, because draw takes remainders by its size and
    // indexes its pixels.
    for (const Layer* l : {&sky, &band, &building, &chain}) {
        ASSERT_GT(l->w, 0);
    }
    scene.draw(sky, 0, 0, 6, 5, 1, false);
    scene.draw(band, 0, -1, 6, static_cast<double>(band.h) / ppm, 1, true);
    scene.draw(building, 1.35, -0.25, static_cast<double>(building.w) / ppm,
               static_cast<double>(building.h) / ppm, 2.25, false);
    scene.draw(chain, -2, 0.6, static_cast<double>(chain.w) / ppm, 0.75, 1.5, true, true, 0);
    // The shift of 0.032 is 8 picture rows at 250 ppm.
    scene.draw(chain, -1.6, 0.6, static_cast<double>(chain.w) / ppm, 0.75, 1.5, true, true, 0.032);
    std::vector<unsigned char> out(scene.rgb.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Clamping keeps the cast in range, and the added half rounds to nearest: 0.5 becomes 128.
        out[i] = static_cast<unsigned char>(std::clamp(scene.rgb[i], 0.0f, 1.0f) * 255 + 0.5f);
    }
    const auto file = marbellow::test::artifactPath("backdrop_sunset1.png").string();
    EXPECT_NE(stbi_write_png(file.c_str(), scene.w, scene.h, 3, out.data(), scene.w * 3), 0);
}

} // namespace
