#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// Decodes the code point starting at `pos` and moves `pos` past it. A malformed sequence gives
// U+FFFD and skips one byte, so every input ends.
inline char32_t nextCodepoint(std::string_view text, std::size_t& pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int extra = lead >= 0xf0 ? (lead < 0xf5 ? 3 : -1) : lead >= 0xe0 ? 2 : lead >= 0xc2 ? 1 : -1;
    if (extra < 0 || pos + extra >= text.size()) {
        ++pos;
        return U'\uFFFD';
    }
    char32_t cp = lead & (0x3f >> extra);
    for (int i = 1; i <= extra; ++i) {
        unsigned char next = byte(pos + i);
        if ((next & 0xc0) != 0x80) {
            ++pos;
            return U'\uFFFD';
        }
        cp = cp << 6 | (next & 0x3f);
    }
    static constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (cp < least[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp < 0xe000)) {
        ++pos;
        return U'\uFFFD';
    }
    pos += extra + 1;
    return cp;
}

} // namespace platform
