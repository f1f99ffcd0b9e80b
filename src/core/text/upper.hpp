#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace marbellow {

namespace uppercase {

// Every code point from `first` to `last`, advancing by `step`, upper-cases to itself plus
// `delta`. The rows are generated (tools/unicode_upper) from Unicode 8.0.0.
struct UpperRow {
    std::uint32_t first;
    std::uint32_t last;
    int step;
    int delta;
};

extern const std::array<UpperRow, 168> kUpperRows;

// The number of characters the rows map, and the upper case of one code point (itself when
// it has no mapping).
std::size_t mappedCount();
char32_t toUpper(char32_t codePoint);

} // namespace uppercase

// The text with every character that has a simple uppercase mapping replaced by it; other
// characters and bytes that start no UTF-8 character are kept as they are.
std::string upper(std::string_view text);

} // namespace marbellow
