#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace marbellow::utf8 {

// One character read from a UTF-8 text. `length` is 0 when the bytes at the position do not
// start a well-formed character (a stray continuation byte, a truncated or overlong sequence,
// a surrogate or a value above U+10FFFF).
struct Decoded {
    char32_t codePoint = 0;
    std::size_t length = 0;
};

Decoded decode(std::string_view text, std::size_t position);
void append(std::string& out, char32_t codePoint);

} // namespace marbellow::utf8
