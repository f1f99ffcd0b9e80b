#pragma once

#include <array>
#include <string>
#include <string_view>

namespace marbellow {

namespace arabic {

// How a character joins its neighbours in logical order: Right joins only the character before
// it, Dual both, Causing makes both neighbours join it, Transparent is skipped over.
enum class Joining : unsigned char { None, Right, Dual, Causing, Transparent };

// A base character with its presentation forms; 0 where it has no such form. The rows are
// generated (tools/arabic_shaping) and sorted by `base`.
struct Letter {
    char32_t base;
    Joining joining;
    char32_t isolated, final, initial, medial;
};
// Lam followed by this alef, as one right-joining ligature.
struct LamAlef {
    char32_t alef;
    char32_t isolated, final;
};
struct Span {
    char32_t first, last;
};

extern const std::array<Letter, 41> kLetters;
extern const std::array<LamAlef, 4> kLamAlef;
extern const std::array<Span, 11> kTransparent;

} // namespace arabic

// The text with every Arabic letter replaced by the presentation form its neighbours call for
// (isolated, final, initial, medial) and each lam-alef pair by its ligature, still in logical
// order. Marks are skipped over when joining; every other character, and bytes that start no
// UTF-8 character, break the join and are kept as they are.
std::string shapeArabic(std::string_view utf8);

} // namespace marbellow
