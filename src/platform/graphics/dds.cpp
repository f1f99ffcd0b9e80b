/*
 * Turns the bytes of a DDS file into rows of 8-bit RGBA, answering bad input with an empty result
 * instead of an exception. `decodeDds` has the header read and its sides bounded first, then picks
 * a decoder by the header's flags: 4×4 blocks of compressed texels, or plain pixels cut up by bit
 * masks. Both decoders compare the data's length with what the header calls for before they
 * allocate the picture. After that they walk the input with a bare pointer, so that one check
 * keeps their reads in range.
 */
#include "platform/graphics/dds.hpp"

#include <array>
#include <bit>
#include <cstdint>

namespace platform {
namespace {

// "DDS " and the 124-byte header; the pixels follow.
constexpr std::size_t kDataStart = 128;
constexpr std::uint32_t kHeaderSize = 124, kPixelFormatSize = 32;
constexpr std::uint32_t kAlphaPixels = 0x1, kFourCc = 0x4, kRgb = 0x40;
// Larger than any texture the renderer can hold, and small enough that sizes cannot overflow.
constexpr std::uint32_t kMaxSide = 1u << 15;

using Texel = std::array<unsigned char, 4>;

// Reads a little-endian word; the caller makes sure that four bytes start at `at`. The top byte is
// cast before its shift because it would otherwise be promoted to a signed int, which 0x80 << 24
// does not fit.
std::uint32_t word(std::span<const unsigned char> bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// Puts the first character in the lowest byte, the order `word` reads, so a tag compares directly
// with a word of the file. Being constexpr, it can also form the case labels in `decodeDds`.
constexpr std::uint32_t fourCc(const char (&code)[5]) {
    return static_cast<std::uint32_t>(code[0]) | static_cast<std::uint32_t>(code[1]) << 8 |
           static_cast<std::uint32_t>(code[2]) << 16 | static_cast<std::uint32_t>(code[3]) << 24;
}

struct Header {
    std::uint32_t width, height, flags, fourCc, bitCount;
    std::array<std::uint32_t, 4> masks; // r, g, b, a
};

std::optional<Header> readHeader(std::span<const unsigned char> bytes) {
    // The length is tested first, so a short file ends the condition before `word` reads from it.
    // 128 bytes also cover the last offset used below, 104.
    if (bytes.size() < kDataStart || word(bytes, 0) != fourCc("DDS ") ||
        word(bytes, 4) != kHeaderSize || word(bytes, 76) != kPixelFormatSize) {
        return std::nullopt;
    }
    // Offsets count from the start of the file.
    const Header h{.width = word(bytes, 16),
                   .height = word(bytes, 12),
                   .flags = word(bytes, 80),
                   .fourCc = word(bytes, 84),
                   .bitCount = word(bytes, 88),
                   .masks = {word(bytes, 92), word(bytes, 96), word(bytes, 100), word(bytes, 104)}};
    // With both sides from 1 to 32768, width × height × 4 is at most 2^32, which a 64-bit size
    // holds.
    if (h.width == 0 || h.height == 0 || h.width > kMaxSide || h.height > kMaxSide) {
        return std::nullopt;
    }
    return h;
}

ImageData blank(const Header& h) {
    ImageData image;
    image.width = static_cast<int>(h.width);
    image.height = static_cast<int>(h.height);
    image.pixels.resize(std::size_t{h.width} * h.height * 4);
    return image;
}

void put(ImageData& image, std::size_t x, std::size_t y, const Texel& texel) {
    const std::size_t at = (y * static_cast<std::size_t>(image.width) + x) * 4;
    for (std::size_t c = 0; c < 4; ++c) {
        image.pixels[at + c] = texel[c];
    }
}

// One channel of an uncompressed pixel, scaled from the width of its mask to 8 bits.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint64_t max = 0;

    // An empty mask gives a channel with `mask` 0, which `from` answers with its fallback value;
    // nothing is returned only for a mask that cannot be used.
    static std::optional<Channel> of(std::uint32_t mask, std::uint32_t bitCount) {
        if (mask == 0) {
            return Channel{};
        }
        // For a single run, the zeros above, the ones and the zeros below add up to 32. Mask
        // 0xF800 gives 16 + 5 + 11 = 32 and passes; 0xE800 has a hole and gives 16 + 4 + 11 = 31,
        // so it is refused.
        const int shift = std::countr_zero(mask);
        const int bits = std::popcount(mask);
        // The bits of a channel are one run within the pixel.
        if (shift + bits > static_cast<int>(bitCount) ||
            std::countl_zero(mask) + shift + bits != 32) {
            return std::nullopt;
        }
        // The shift is done in 64 bits because a mask may be 32 bits wide, and shifting a 32-bit
        // one by 32 is undefined.
        return Channel{mask, shift, (std::uint64_t{1} << bits) - 1};
    }
    unsigned char from(std::uint32_t pixel, unsigned char absent) const {
        if (mask == 0) {
            return absent;
        }
        // Half of `max` is added so that the division rounds to the nearest: 16 in a 5-bit channel
        // gives (16 × 255 + 15) / 31 = 132, and 31 gives 255. A zero mask has `max` 0 and must
        // have returned before this.
        const std::uint64_t v = (pixel & mask) >> shift;
        return static_cast<unsigned char>((v * 255 + max / 2) / max);
    }
};

std::optional<ImageData> decodeUncompressed(const Header& h, std::span<const unsigned char> data) {
    if (h.bitCount != 8 && h.bitCount != 16 && h.bitCount != 24 && h.bitCount != 32) {
        return std::nullopt;
    }
    const std::size_t size = h.bitCount / 8;
    std::array<Channel, 4> channels;
    for (std::size_t c = 0; c < 4; ++c) {
        const bool alpha = c == 3;
        // The alpha mask counts only when the header flags alpha; otherwise it is taken as 0 and
        // the pixels come out opaque through the 255 passed to `from` below.
        auto channel = Channel::of(alpha && !(h.flags & kAlphaPixels) ? 0 : h.masks[c], h.bitCount);
        if (!channel) {
            return std::nullopt;
        }
        channels[c] = *channel;
    }
    if (data.size() < std::size_t{h.width} * h.height * size) {
        return std::nullopt;
    }
    ImageData image = blank(h);
    const unsigned char* in = data.data();
    for (std::size_t y = 0; y < h.height; ++y) {
        for (std::size_t x = 0; x < h.width; ++x, in += size) {
            // Pixels are little-endian and rows follow each other without padding, so `in` simply
            // advances by `size` from one row into the next.
            std::uint32_t pixel = 0;
            for (std::size_t b = 0; b < size; ++b) {
                pixel |= static_cast<std::uint32_t>(in[b]) << (8 * b);
            }
            put(image, x, y,
                {channels[0].from(pixel, 0), channels[1].from(pixel, 0), channels[2].from(pixel, 0),
                 channels[3].from(pixel, 255)});
        }
    }
    return image;
}

Texel expand565(std::uint32_t c) {
    // The top bits of each channel are repeated in the low ones, so the full range is reached: 31
    // becomes 248 | 7 = 255, 16 becomes 128 | 4 = 132, and 0 stays 0.
    const std::uint32_t r = c >> 11 & 0x1f, g = c >> 5 & 0x3f, b = c & 0x1f;
    return {static_cast<unsigned char>(r << 3 | r >> 2),
            static_cast<unsigned char>(g << 2 | g >> 4),
            static_cast<unsigned char>(b << 3 | b >> 2), 255};
}

// (wa × a + wb × b) / (wa + wb) per colour channel, rounded.
Texel mix(const Texel& a, int wa, const Texel& b, int wb) {
    Texel out{0, 0, 0, 255};
    for (std::size_t c = 0; c < 3; ++c) {
        // Adding half the divisor rounds to the nearest: weights 2 and 1 on 255 and 0 give (510 +
        // 1) / 3 = 170.
        out[c] = static_cast<unsigned char>((wa * a[c] + wb * b[c] + (wa + wb) / 2) / (wa + wb));
    }
    return out;
}

// The colours of a DXT colour block and its 2-bit index per texel. DXT1 blocks whose first
// colour is not above the second hold three colours and transparent black.
struct ColourBlock {
    std::array<Texel, 4> palette;
    std::uint32_t indices;

    ColourBlock(const unsigned char* block, bool dxt1) {
        const std::uint32_t c0 = block[0] | block[1] << 8, c1 = block[2] | block[3] << 8;
        const Texel p0 = expand565(c0), p1 = expand565(c1);
        // The raw 16-bit values are compared, not the expanded colours, since their order is what
        // selects the mode. DXT3 and DXT5 use four colours in either order, as their alpha is
        // stored separately.
        if (c0 > c1 || !dxt1) {
            palette = {p0, p1, mix(p0, 2, p1, 1), mix(p0, 1, p1, 2)};
        } else {
            palette = {p0, p1, mix(p0, 1, p1, 1), Texel{0, 0, 0, 0}};
        }
        indices =
            block[4] | block[5] << 8 | block[6] << 16 | static_cast<std::uint32_t>(block[7]) << 24;
    }
    // The first texel uses the lowest two bits; texel 5, the second in the second row, uses bits
    // 10 and 11.
    Texel at(int texel) const { return palette[indices >> (2 * texel) & 3]; }
};

// Four bits of alpha per texel.
std::array<unsigned char, 16> explicitAlpha(const unsigned char* block) {
    std::array<unsigned char, 16> alpha;
    for (std::size_t t = 0; t < 16; ++t) {
        // Even texels take the low half of a byte and odd ones the high half. Multiplying by 17
        // maps 0..15 onto 0..255 exactly, as 15 × 17 = 255.
        alpha[t] = static_cast<unsigned char>((block[t / 2] >> (4 * (t % 2)) & 0xf) * 17);
    }
    return alpha;
}

// Two alpha levels and a 3-bit index per texel into the eight they span.
std::array<unsigned char, 16> interpolatedAlpha(const unsigned char* block) {
    const int a0 = block[0], a1 = block[1];
    std::array<int, 8> levels{a0, a1};
    // The order of the two levels picks the mode. Above, six steps lie between them: 255 and 0
    // give (6 × 255 + 3) / 7 = 219 for index 2. Otherwise there are four steps, and indices 6 and
    // 7 are fixed at 0 and 255.
    if (a0 > a1) {
        for (int k = 2; k < 8; ++k) {
            levels[static_cast<std::size_t>(k)] = ((8 - k) * a0 + (k - 1) * a1 + 3) / 7;
        }
    } else {
        for (int k = 2; k < 6; ++k) {
            levels[static_cast<std::size_t>(k)] = ((6 - k) * a0 + (k - 1) * a1 + 2) / 5;
        }
        levels[6] = 0;
        levels[7] = 255;
    }
    // Sixteen 3-bit indices fill 48 bits and some straddle two bytes, so the six bytes are joined
    // before they are cut up.
    std::uint64_t bits = 0;
    for (int b = 0; b < 6; ++b) {
        bits |= std::uint64_t{block[2 + b]} << (8 * b);
    }
    std::array<unsigned char, 16> alpha;
    for (std::size_t t = 0; t < 16; ++t) {
        alpha[t] = static_cast<unsigned char>(levels[bits >> (3 * t) & 7]);
    }
    return alpha;
}

enum class Dxt { one, three, five };

std::optional<ImageData> decodeBlocks(const Header& h, Dxt form,
                                      std::span<const unsigned char> data) {
    // Sides are rounded up to whole blocks: a width of 5 takes two blocks across, the second only
    // partly used.
    const std::size_t across = (h.width + 3) / 4, down = (h.height + 3) / 4;
    const std::size_t blockSize = form == Dxt::one ? 8 : 16;
    if (data.size() < across * down * blockSize) {
        return std::nullopt;
    }
    ImageData image = blank(h);
    const unsigned char* block = data.data();
    for (std::size_t by = 0; by < down; ++by) {
        for (std::size_t bx = 0; bx < across; ++bx, block += blockSize) {
            std::optional<std::array<unsigned char, 16>> alpha;
            if (form == Dxt::three) {
                alpha = explicitAlpha(block);
            } else if (form == Dxt::five) {
                alpha = interpolatedAlpha(block);
            }
            // The colours are the last 8 bytes of a block: the whole of a DXT1 block, and the part
            // after the 8 alpha bytes in the other forms.
            const ColourBlock colours(block + blockSize - 8, form == Dxt::one);
            for (std::size_t t = 0; t < 16; ++t) {
                const std::size_t x = bx * 4 + t % 4, y = by * 4 + t / 4;
                // Texels of an edge block that lie outside the picture are skipped; `put` does not
                // check its coordinates and would write into another row or past the end.
                if (x >= h.width || y >= h.height) {
                    continue;
                }
                Texel texel = colours.at(static_cast<int>(t));
                // DXT1 leaves `alpha` empty, so the palette's own alpha stands, including its
                // transparent entry.
                if (alpha) {
                    texel[3] = (*alpha)[t];
                }
                put(image, x, y, texel);
            }
        }
    }
    return image;
}

} // namespace

std::optional<ImageData> decodeDds(std::span<const unsigned char> bytes) {
    const std::optional<Header> h = readHeader(bytes);
    if (!h) {
        return std::nullopt;
    }
    const std::span<const unsigned char> data = bytes.subspan(kDataStart);
    // The block format is looked at first, so a header with both flags set is read as compressed,
    // and an unknown code is refused without trying the masks.
    if (h->flags & kFourCc) {
        switch (h->fourCc) {
        case fourCc("DXT1"):
            return decodeBlocks(*h, Dxt::one, data);
        case fourCc("DXT3"):
            return decodeBlocks(*h, Dxt::three, data);
        case fourCc("DXT5"):
            return decodeBlocks(*h, Dxt::five, data);
        default:
            return std::nullopt;
        }
    }
    if (h->flags & kRgb) {
        return decodeUncompressed(*h, data);
    }
    return std::nullopt;
}

} // namespace platform
