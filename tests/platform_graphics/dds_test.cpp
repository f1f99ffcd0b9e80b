// DDS images decode to the pixels they were made from, in every form the reader takes; files
// that are cut short or describe something else are refused. The fixtures are written by
// tools/ddsfixtures/make_dds.py from the same letter pictures as below.

#include "platform/graphics/dds.hpp"
#include "support/fixtures.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

using Bytes = std::vector<unsigned char>;
using Grid = std::vector<std::string>;

// W g d K runs from white to black and R p q B from red to blue, in steps of a third: 255, 170,
// 85, 0. A DXT colour block stores two end colours and blends between them, so these shades come
// through exactly.
const std::map<char, std::array<unsigned char, 3>> kPalette = {
    {'W', {255, 255, 255}}, {'g', {170, 170, 170}}, {'d', {85, 85, 85}}, {'K', {0, 0, 0}},
    {'R', {255, 0, 0}},     {'p', {170, 0, 85}},    {'q', {85, 0, 170}}, {'B', {0, 0, 255}},
    {'Y', {255, 255, 0}},   {'G', {0, 255, 0}},
};

// Each 4 × 4 block, counted from the top left, keeps to one such run: in the first four rows,
// columns 0 to 3 use W to K and columns 4 and 5 use R to B. At 6 × 5 the right and bottom blocks
// are only partly filled.
const Grid kColours = {"WgdKRp", "KdgWBq", "WWKKRR", "ggddpq", "YKYKGK"};
// DXT1 holds one bit of alpha: "." is transparent black.
const Grid kDxt1Colours = {"WgdKRp", "KdgWBq", "WWKKRR", "ggddpq", "YKYKG."};
// Alpha 17 × the hex digit; none is opaque.
const Grid kAlpha = {"E0CA5A", "864289", "2468F0", "AC0E76", "FF003B"};
const Grid kOpaque(5, std::string(6, 'F'));

// Alpha is read at each colour letter's row and column, so its grid must be at least as large.
// Pixels are appended row by row from the top as red, green, blue, alpha.
ImageData picture(const Grid& colours, const Grid& alpha) {
    ImageData image;
    image.width = static_cast<int>(colours[0].size());
    image.height = static_cast<int>(colours.size());
    for (std::size_t y = 0; y < colours.size(); ++y) {
        for (std::size_t x = 0; x < colours[y].size(); ++x) {
            const char letter = colours[y][x];
            const auto rgb =
                letter == '.' ? std::array<unsigned char, 3>{0, 0, 0} : kPalette.at(letter);
            image.pixels.insert(image.pixels.end(), rgb.begin(), rgb.end());
            // A "." gets alpha 0 whatever the alpha grid says, so the DXT1 picture can use
            // kOpaque. Otherwise the digit is doubled up: C is 12, and 12 × 17 = 204, or 0xCC.
            const int digit =
                letter == '.' ? 0 : std::stoi(std::string(1, alpha[y][x]), nullptr, 16);
            image.pixels.push_back(static_cast<unsigned char>(digit * 17));
        }
    }
    return image;
}

Bytes fixture(const std::string& name) {
    const std::string text = marbellow::test::fixtureText("dds/" + name);
    return Bytes(text.begin(), text.end());
}

// Writes the low byte first, so 123 becomes 7B 00 00 00. The four bytes must already exist:
// nothing here grows the vector.
void setWord(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

TEST(Dds, EveryFormDecodesToItsPicture) {
    struct Case {
        const char* file;
        ImageData expected;
    };
    const Case cases[] = {
        {"argb32.dds", picture(kColours, kAlpha)},    {"rgb24.dds", picture(kColours, kOpaque)},
        {"dxt1.dds", picture(kDxt1Colours, kOpaque)}, {"dxt3.dds", picture(kColours, kAlpha)},
        {"dxt5.dds", picture(kColours, kAlpha)},
    };
    for (const Case& c : cases) {
        const std::optional<ImageData> image = decodeDds(fixture(c.file));
        ASSERT_TRUE(image) << c.file;
        EXPECT_EQ(image->width, 6) << c.file;
        EXPECT_EQ(image->height, 5) << c.file;
        EXPECT_EQ(image->pixels, c.expected.pixels) << c.file;
    }
}

TEST(Dds, RefusesFilesCutShortOrOfAnotherForm) {
    struct Case {
        const char* what;
        const char* file;
        std::function<void(Bytes&)> spoil;
    };
    // Offsets count from the start of the file, magic included. The huge height means 0x10000000
    // rows of two 8-byte blocks, 2^32 bytes, which would wrap to 0 in 32 bits.
    const Case cases[] = {
        {"empty", "dxt5.dds", [](Bytes& b) { b.clear(); }},
        {"no magic", "dxt5.dds", [](Bytes& b) { b[0] = 'X'; }},
        {"header cut short", "dxt5.dds", [](Bytes& b) { b.resize(100); }},
        {"blocks cut short", "dxt5.dds", [](Bytes& b) { b.pop_back(); }},
        {"DXT1 blocks cut short", "dxt1.dds", [](Bytes& b) { b.pop_back(); }},
        {"pixels cut short", "argb32.dds", [](Bytes& b) { b.pop_back(); }},
        {"header size", "dxt5.dds", [](Bytes& b) { setWord(b, 4, 123); }},
        {"pixel format size", "dxt5.dds", [](Bytes& b) { setWord(b, 76, 0); }},
        {"zero width", "dxt5.dds", [](Bytes& b) { setWord(b, 16, 0); }},
        {"huge height", "dxt1.dds", [](Bytes& b) { setWord(b, 12, 0x40000000); }},
        {"other FourCC", "dxt5.dds", [](Bytes& b) { b[87] = '2'; }},
        {"neither FourCC nor RGB", "dxt5.dds", [](Bytes& b) { setWord(b, 80, 0); }},
        {"12 bits a pixel", "argb32.dds", [](Bytes& b) { setWord(b, 88, 12); }},
        {"mask beyond the pixel", "rgb24.dds", [](Bytes& b) { setWord(b, 92, 0xff000000); }},
        {"mask in two runs", "argb32.dds", [](Bytes& b) { setWord(b, 96, 0x0f0f); }},
    };
    for (const Case& c : cases) {
        // Loaded afresh for each case, so one case's damage can't cause the next one's refusal.
        Bytes bytes = fixture(c.file);
        c.spoil(bytes);
        EXPECT_FALSE(decodeDds(bytes)) << c.what;
    }
}

} // namespace
} // namespace platform
