// PNG decoding gives the general decoder's pixels exactly: the game's own images through the
// one-pass reader, every other form and every damaged file through the general decoder, which
// judges them as before. The files below are written here, row filter by row filter.

#include "platform/graphics/image.hpp"
#include "platform/graphics/png_rgba.hpp"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <libdeflate.h>
#include <optional>
#include <stb_image.h>
#include <string>
#include <vector>

namespace platform {
namespace {

using Bytes = std::vector<unsigned char>;

// The general decoder's reading of a file as RGBA, the reference for every case.
std::optional<ImageData> reference(const Bytes& file) {
    int w = 0, h = 0, channels = 0;
    unsigned char* data =
        stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &w, &h, &channels, 4);
    if (!data) {
        return std::nullopt;
    }
    ImageData image{w, h, Bytes(data, data + static_cast<std::size_t>(w) * h * 4)};
    stbi_image_free(data);
    return image;
}

void putBigEndian(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<unsigned char>(v >> shift));
    }
}

void putChunk(Bytes& out, const std::string& type, const Bytes& data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    Bytes typed(type.begin(), type.end());
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    putBigEndian(out, libdeflate_crc32(0, typed.data(), typed.size()));
}

Bytes zlib(const Bytes& raw) {
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(9);
    Bytes out(libdeflate_zlib_compress_bound(compressor, raw.size()));
    out.resize(
        libdeflate_zlib_compress(compressor, raw.data(), raw.size(), out.data(), out.size()));
    libdeflate_free_compressor(compressor);
    return out;
}

// A file of the given header fields whose rows are the given filter bytes and data as stored.
struct Png {
    std::uint32_t width = 0, height = 0;
    unsigned char depth = 8, colourType = 6, interlace = 0;
    Bytes filtered;          // each row: its filter byte, then its stored bytes
    Bytes before;            // whole chunks between the header and the image data
    std::size_t splitAt = 0; // with a split, the data comes in two chunks
    bool end = true;

    Bytes file() const {
        Bytes out{137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
        Bytes header;
        putBigEndian(header, width);
        putBigEndian(header, height);
        header.insert(header.end(), {depth, colourType, 0, 0, interlace});
        putChunk(out, "IHDR", header);
        out.insert(out.end(), before.begin(), before.end());
        const Bytes data = zlib(filtered);
        const std::size_t split = splitAt ? splitAt : data.size();
        putChunk(out, "IDAT", Bytes(data.begin(), data.begin() + static_cast<long>(split)));
        if (split < data.size()) {
            putChunk(out, "IDAT", Bytes(data.begin() + static_cast<long>(split), data.end()));
        }
        if (end) {
            putChunk(out, "IEND", {});
        }
        return out;
    }
};

// Rows of varied bytes, the filters cycling 4, 3, 2, 1, 0, so that the first row takes the
// filters that read the row above and every filter meets a left edge.
Png rgbaRows(std::uint32_t width, std::uint32_t height) {
    Png png;
    png.width = width;
    png.height = height;
    unsigned seed = 7;
    for (std::uint32_t y = 0; y < height; ++y) {
        png.filtered.push_back(static_cast<unsigned char>(4 - y % 5));
        for (std::uint32_t i = 0; i < width * 4; ++i) {
            seed = seed * 1103515245 + 12345;
            png.filtered.push_back(static_cast<unsigned char>(seed >> 16));
        }
    }
    return png;
}

Bytes chunk(const std::string& type, const Bytes& data) {
    Bytes out;
    putChunk(out, type, data);
    return out;
}

void expectSameAsReference(const Bytes& file, const std::string& what) {
    const std::optional<ImageData> expected = reference(file);
    const std::optional<ImageData> decoded = decodePng(file);
    ASSERT_EQ(decoded.has_value(), expected.has_value()) << what;
    if (expected) {
        EXPECT_EQ(decoded->width, expected->width) << what;
        EXPECT_EQ(decoded->height, expected->height) << what;
        EXPECT_EQ(decoded->pixels, expected->pixels) << what;
    }
}

TEST(Png, EveryRowFilterDecodesToTheGeneralDecodersPixels) {
    for (auto [w, h] : {std::pair{1u, 1u}, {1u, 6u}, {7u, 5u}, {33u, 11u}}) {
        const Png png = rgbaRows(w, h);
        const std::optional<ImageData> fast = decodeRgbaPng(png.file());
        ASSERT_TRUE(fast) << w << "x" << h;
        const std::optional<ImageData> expected = reference(png.file());
        ASSERT_TRUE(expected);
        EXPECT_EQ(fast->width, static_cast<int>(w));
        EXPECT_EQ(fast->height, static_cast<int>(h));
        EXPECT_EQ(fast->pixels, expected->pixels) << w << "x" << h;
    }
    // Data split over two chunks and harmless chunks beside it change nothing.
    Png split = rgbaRows(7, 5);
    split.splitAt = 9;
    split.before = chunk("tEXt", {'a', 0, 'b'});
    ASSERT_TRUE(decodeRgbaPng(split.file()));
    EXPECT_EQ(decodeRgbaPng(split.file())->pixels, reference(split.file())->pixels);
}

TEST(Png, OtherFormsAndDamagedFilesAreJudgedByTheGeneralDecoder) {
    Png rgb = rgbaRows(4, 3);
    rgb.colourType = 2;
    rgb.filtered.clear();
    for (int y = 0; y < 3; ++y) {
        rgb.filtered.push_back(1);
        for (int i = 0; i < 12; ++i) {
            rgb.filtered.push_back(static_cast<unsigned char>(y * 40 + i * 9));
        }
    }
    Png transparent = rgbaRows(4, 3);
    transparent.before = chunk("tRNS", {0, 0});
    Png palette = rgbaRows(4, 3);
    palette.before = chunk("PLTE", {255, 0, 0});
    Png badFilter = rgbaRows(4, 3);
    badFilter.filtered[0] = 5;
    Png unended = rgbaRows(4, 3);
    unended.end = false;
    Png sixteenBits = rgbaRows(2, 3);
    sixteenBits.depth = 16;
    Png interlaced = rgbaRows(4, 3);
    interlaced.interlace = 1;
    Png tooShort = rgbaRows(4, 3);
    tooShort.height = 4;
    Bytes badChecksum = rgbaRows(4, 3).file();
    // The last byte of the data's own checksum, just before the data chunk's CRC and the end.
    badChecksum[badChecksum.size() - 12 - 4 - 1] ^= 0xff;
    Bytes cut = rgbaRows(4, 3).file();
    cut.resize(cut.size() / 2);

    const std::vector<std::pair<std::string, Bytes>> cases = {
        {"RGB", rgb.file()},
        {"transparency chunk", transparent.file()},
        {"palette chunk", palette.file()},
        {"unknown filter", badFilter.file()},
        {"no end chunk", unended.file()},
        {"16 bits", sixteenBits.file()},
        {"interlaced", interlaced.file()},
        {"rows missing", tooShort.file()},
        {"wrong data checksum", badChecksum},
        {"cut in half", cut},
        {"signature only", Bytes{137, 'P', 'N', 'G', '\r', '\n', 26, '\n'}},
        {"empty", Bytes{}},
    };
    for (const auto& [what, file] : cases) {
        EXPECT_FALSE(decodeRgbaPng(file)) << what;
        expectSameAsReference(file, what);
    }
}

TEST(Png, EveryImageOfTheDataTreeTakesTheOnePassReader) {
    const char* data = std::getenv("MARBELLOW_DATA");
    ASSERT_NE(data, nullptr);
    int images = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
        if (entry.path().extension() != ".png") {
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        const Bytes file{std::istreambuf_iterator<char>(in), {}};
        const std::optional<ImageData> fast = decodeRgbaPng(file);
        ASSERT_TRUE(fast) << entry.path();
        const std::optional<ImageData> expected = reference(file);
        ASSERT_TRUE(expected) << entry.path();
        ASSERT_EQ(fast->pixels, expected->pixels) << entry.path();
        ++images;
    }
    EXPECT_GT(images, 0);
}

} // namespace
} // namespace platform
