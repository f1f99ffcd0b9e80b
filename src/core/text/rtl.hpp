#pragma once

#include <string>
#include <string_view>

namespace marbellow {

// True when the text holds a code point of the Hebrew block (U+0590 to U+05FF).
bool ishebrew(std::string_view text);
// True when the text holds a code point of one of the Arabic blocks.
bool isarabic(std::string_view text);

// The characters of the text in reverse order. A byte that starts no character moves as one.
std::string reverse(std::string_view text);

// The text in visual order for a renderer that draws left to right: the words from last to first,
// each with the separator run that followed it in front, and every word holding a Hebrew or
// Arabic letter reversed. Leading whitespace is dropped.
std::string rtl(std::string_view text);

} // namespace marbellow
