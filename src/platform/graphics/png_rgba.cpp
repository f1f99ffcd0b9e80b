#include "platform/graphics/png_rgba.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <libdeflate.h>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {
namespace {

constexpr std::array<unsigned char, 8> kSignature{137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
constexpr std::uint32_t kMaxSide = 1u << 24; // the general decoder's limit
constexpr std::size_t kPixelBytes = 4;
constexpr std::size_t kMostInflated = 1032; // deflate's greatest ratio of output to input

std::uint32_t bigEndian(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

struct Chunk {
    std::string_view type;
    std::span<const unsigned char> data;
};

// Walks the chunks after the signature; each call gives the next, or none past the end or at a
// chunk that runs beyond it.
class Chunks {
  public:
    explicit Chunks(std::span<const unsigned char> bytes) : m_bytes(bytes) {}
    std::optional<Chunk> next() {
        if (m_bytes.size() - m_at < 12) {
            return std::nullopt;
        }
        const std::size_t length = bigEndian(m_bytes.data() + m_at);
        if (length > m_bytes.size() - m_at - 12) {
            return std::nullopt;
        }
        Chunk chunk{{reinterpret_cast<const char*>(m_bytes.data() + m_at + 4), 4},
                    m_bytes.subspan(m_at + 8, length)};
        m_at += 12 + length;
        return chunk;
    }

  private:
    std::span<const unsigned char> m_bytes;
    std::size_t m_at = kSignature.size();
};

// The neighbour nearest to left + up - upper left, in the order left, up, upper left on ties.
int paeth(int a, int b, int c) {
    int pa = std::abs(b - c), pb = std::abs(a - c);
    const int pc = std::abs(a + b - 2 * c);
    if (pb < pa) {
        pa = pb;
        a = b;
    }
    return pc < pa ? c : a;
}

// Adds the bytes of two words each to each, without carries between them.
std::uint64_t addBytes(std::uint64_t x, std::uint64_t y) {
    constexpr std::uint64_t low = 0x7f7f7f7f7f7f7f7fu, high = ~low;
    return ((x & low) + (y & low)) ^ ((x ^ y) & high);
}

// Each pixel of the row from its stored bytes and its left neighbour, kept at hand, the row's
// first pixel taking zeros: `predict(left, up, upperLeft)` per channel.
template <typename Predict>
void unfilterFromLeft(const unsigned char* in, const unsigned char* up, unsigned char* out,
                      std::size_t stride, Predict predict) {
    std::array<int, kPixelBytes> left{}, upperLeft{};
    for (std::size_t p = 0; p < stride; p += kPixelBytes) {
        for (std::size_t c = 0; c < kPixelBytes; ++c) {
            const int above = up[p + c];
            left[c] = static_cast<unsigned char>(in[p + c] + predict(left[c], above, upperLeft[c]));
            out[p + c] = static_cast<unsigned char>(left[c]);
            upperLeft[c] = above;
        }
    }
}

// One row of the filtered data back into pixels; `up` is the row above, zeros for the first.
// The pixels may lie over the stored bytes, a little before them: each byte is read before the
// byte that covers it is written.
bool unfilter(unsigned char filter, const unsigned char* in, const unsigned char* up,
              unsigned char* out, std::size_t stride) {
    switch (filter) {
    case 0:
        std::memmove(out, in, stride);
        return true;
    case 1:
        unfilterFromLeft(in, up, out, stride, [](int a, int, int) { return a; });
        return true;
    case 2: {
        std::size_t i = 0;
        for (; i + 8 <= stride; i += 8) {
            std::uint64_t stored = 0, above = 0;
            std::memcpy(&stored, in + i, 8);
            std::memcpy(&above, up + i, 8);
            const std::uint64_t sum = addBytes(stored, above);
            std::memcpy(out + i, &sum, 8);
        }
        for (; i < stride; ++i) {
            out[i] = static_cast<unsigned char>(in[i] + up[i]);
        }
        return true;
    }
    case 3:
        unfilterFromLeft(in, up, out, stride, [](int a, int b, int) { return (a + b) >> 1; });
        return true;
    case 4:
        unfilterFromLeft(in, up, out, stride, paeth);
        return true;
    default:
        return false;
    }
}

struct DecompressorDeleter {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

} // namespace

std::optional<ImageData> decodeRgbaPng(std::span<const unsigned char> bytes) {
    if (bytes.size() < kSignature.size() ||
        std::memcmp(bytes.data(), kSignature.data(), kSignature.size()) != 0) {
        return std::nullopt;
    }
    Chunks chunks(bytes);
    const std::optional<Chunk> header = chunks.next();
    if (!header || header->type != "IHDR" || header->data.size() != 13) {
        return std::nullopt;
    }
    const unsigned char* h = header->data.data();
    const std::uint32_t width = bigEndian(h), height = bigEndian(h + 4);
    // Bit depth 8, colour type 6 (RGBA), compression 0, filter 0, not interlaced.
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide || h[8] != 8 ||
        h[9] != 6 || h[10] != 0 || h[11] != 0 || h[12] != 0) {
        return std::nullopt;
    }
    std::span<const unsigned char> data;
    std::vector<unsigned char> joined;
    bool ended = false;
    while (std::optional<Chunk> chunk = chunks.next()) {
        if (chunk->type == "IEND") {
            ended = true;
            break;
        }
        if (chunk->type == "IDAT") {
            if (!joined.empty() || !data.empty()) {
                joined.insert(joined.end(), data.begin(), data.end());
                joined.insert(joined.end(), chunk->data.begin(), chunk->data.end());
                data = {};
            } else {
                data = chunk->data;
            }
            continue;
        }
        // A critical chunk other than the image data, or a transparency chunk, which this
        // colour type may not have: the general decoder judges the file.
        const bool critical = (chunk->type[0] & 0x20) == 0;
        if (critical || chunk->type == "tRNS") {
            return std::nullopt;
        }
    }
    if (!joined.empty()) {
        data = joined;
    }
    if (!ended || data.empty()) {
        return std::nullopt;
    }

    const std::size_t stride = std::size_t{width} * kPixelBytes;
    const std::size_t filteredBytes = std::size_t{height} * (stride + 1);
    // Beyond what the data can inflate to, or the general decoder's size limit: not an image.
    if (filteredBytes / kMostInflated > data.size() ||
        stride * height > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return std::nullopt;
    }
    // The rows are inflated into the pixels' own store and turned into pixels in place: each
    // pixel row starts before its stored row, so it only covers bytes already read.
    ImageData image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.pixels.resize(filteredBytes);
    std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> inflater(
        libdeflate_alloc_decompressor());
    if (!inflater ||
        libdeflate_zlib_decompress(inflater.get(), data.data(), data.size(), image.pixels.data(),
                                   filteredBytes, nullptr) != LIBDEFLATE_SUCCESS) {
        return std::nullopt;
    }
    const std::vector<unsigned char> zeros(stride);
    for (std::size_t y = 0; y < height; ++y) {
        const unsigned char* row = image.pixels.data() + y * (stride + 1);
        unsigned char* out = image.pixels.data() + y * stride;
        const unsigned char* up = y == 0 ? zeros.data() : out - stride;
        if (!unfilter(row[0], row + 1, up, out, stride)) {
            return std::nullopt;
        }
    }
    image.pixels.resize(stride * height);
    return image;
}

} // namespace platform
