#include "support/data_tree.hpp"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <string>
#include <vector>

namespace {

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    // Premultiplied channel, so that the colour of clear pixels does not count.
    int at(int x, int y, int c) const {
        const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
        return c == 3 ? p[3] : p[c] * p[3] / 255;
    }
};

Picture load(int ppm, const std::string& name) {
    Picture pic;
    const auto file = arttest::dataDir() / "gfx" / "png" / std::to_string(ppm) / name.substr(1);
    int n = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &pic.w, &pic.h, &n, 4);
    if (data) {
        pic.rgba.assign(data, data + static_cast<std::size_t>(pic.w) * pic.h * 4);
        stbi_image_free(data);
    }
    return pic;
}

int columnGap(const Picture& p, int a, int b) {
    int worst = 0;
    for (int y = 0; y < p.h; ++y) {
        for (int c = 0; c < 4; ++c) {
            worst = std::max(worst, std::abs(p.at(a, y, c) - p.at(b, y, c)));
        }
    }
    return worst;
}

// Tiled side by side, the band's last column runs on into its first no more steeply than any
// two neighbouring columns inside it.
TEST(TiledArt, LandscapeBandJoinsAcrossItsSides) {
    for (int ppm : {250, 500, 1000}) {
        const Picture band = load(ppm, "/bg/sunset1h.png");
        ASSERT_GT(band.w, 2) << ppm;
        int inside = 0;
        for (int x = 1; x < band.w; ++x) {
            inside = std::max(inside, columnGap(band, x - 1, x));
        }
        EXPECT_LE(columnGap(band, band.w - 1, 0), inside + 4) << "seam at " << ppm;
        for (int x = 0; x < band.w; ++x) {
            EXPECT_EQ(band.at(x, 0, 3), 0) << "land on the top row at " << ppm;
            EXPECT_EQ(band.at(x, band.h - 1, 3), 0) << "the bottom row bleeds at " << ppm;
        }
    }
}

// Level 1 moves the chain strip by 0.096 m at scale 1.5 and then jumps it back: a tile is
// 0.128 m, and its second half repeats its first, so the jump lands the links on themselves.
TEST(TiledArt, ChainRepeatsAtTheLevelsWrap) {
    for (int ppm : {250, 500, 1000}) {
        const Picture chain = load(ppm, "/bg/chain.png");
        ASSERT_EQ(chain.h, 128 * ppm / 1000) << ppm;
        const int half = chain.h / 2;
        int worst = 0;
        for (int y = 0; y < chain.h; ++y) {
            for (int x = 0; x < chain.w; ++x) {
                worst = std::max(
                    worst, std::abs(chain.at(x, y, 3) - chain.at(x, (y + half) % chain.h, 3)));
            }
        }
        EXPECT_LE(worst, 3) << ppm;
        for (int y = 0; y < chain.h; ++y) {
            EXPECT_EQ(chain.at(0, y, 3), 0) << "links touch the side at " << ppm;
            EXPECT_EQ(chain.at(chain.w - 1, y, 3), 0) << "links touch the side at " << ppm;
        }
    }
}

} // namespace
