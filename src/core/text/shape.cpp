/*
 * Replaces Arabic letters by the forms that their neighbours call for. The text is first decoded
 * into units, then each unit gets its joining class, and a final pass writes the output while
 * remembering the class of the last character that was not a mark. Classes are worked out
 * beforehand because a letter's form depends on what follows it as well as on what came before.
 * The order of the letters is unchanged, so reordering for display is a separate step.
 */
#include "core/text/shape.hpp"

#include "utils/pure/utf8.hpp"

#include <algorithm>
#include <vector>

namespace marbellow {

namespace {

using arabic::Joining;

constexpr char32_t kLam = 0x0644;

// One decoded character; a byte that starts no character is kept raw.
struct Unit {
    // Only one of `codePoint` and `raw` is meaningful, and `decoded` tells which.
    char32_t codePoint = 0;
    char raw = 0;
    bool decoded = false;
};

// The binary search relies on the rows being sorted by `base`; nullptr means the character has no
// row.
const arabic::Letter* findLetter(char32_t cp) {
    const auto it =
        std::lower_bound(arabic::kLetters.begin(), arabic::kLetters.end(), cp,
                         [](const arabic::Letter& l, char32_t c) { return l.base < c; });
    return it != arabic::kLetters.end() && it->base == cp ? &*it : nullptr;
}

const arabic::LamAlef* findLamAlef(char32_t alef) {
    const auto it = std::find_if(arabic::kLamAlef.begin(), arabic::kLamAlef.end(),
                                 [alef](const arabic::LamAlef& l) { return l.alef == alef; });
    return it == arabic::kLamAlef.end() ? nullptr : &*it;
}

// The letter table is asked first, then the spans of marks; a character found in neither, such as
// a space or a Latin letter, joins nothing.
Joining joiningOf(const Unit& unit) {
    if (!unit.decoded) {
        return Joining::None;
    }
    if (const arabic::Letter* letter = findLetter(unit.codePoint)) {
        return letter->joining;
    }
    const bool transparent = std::any_of(
        arabic::kTransparent.begin(), arabic::kTransparent.end(), [&](const arabic::Span& s) {
            return unit.codePoint >= s.first && unit.codePoint <= s.last;
        });
    return transparent ? Joining::Transparent : Joining::None;
}

// Forward means towards the next character in logical order. A Right letter is missing here
// because it connects only to the character before it.
bool joinsForward(Joining j) {
    return j == Joining::Dual || j == Joining::Causing;
}
bool joinsBackward(Joining j) {
    return j == Joining::Dual || j == Joining::Right || j == Joining::Causing;
}

} // namespace

std::string shapeArabic(std::string_view utf8) {
    std::vector<Unit> units;
    for (std::size_t i = 0; i < utf8.size();) {
        const utf8::Decoded c = utf8::decode(utf8, i);
        if (c.length == 0) {
            units.push_back({0, utf8[i], false});
            ++i;
        } else {
            units.push_back({c.codePoint, 0, true});
            i += c.length;
        }
    }
    std::vector<Joining> joining(units.size());
    std::transform(units.begin(), units.end(), joining.begin(), joiningOf);

    // The nearest character after `i` that is not a mark, or units.size().
    const auto nextSolid = [&](std::size_t i) {
        // Steps at least once, so a unit is never its own neighbour.
        do {
            ++i;
        } while (i < units.size() && joining[i] == Joining::Transparent);
        return i;
    };

    std::string out;
    // Presentation forms take three bytes in UTF-8 where the basic Arabic letters take two.
    out.reserve(utf8.size() * 3 / 2);
    Joining before = Joining::None; // the last character that is not a mark
    for (std::size_t i = 0; i < units.size(); ++i) {
        const Unit& unit = units[i];
        if (!unit.decoded) {
            out += unit.raw;
            before = Joining::None;
            continue;
        }
        // `before` is left alone, so the letters on either side of a mark still join across it.
        if (joining[i] == Joining::Transparent) {
            utf8::append(out, unit.codePoint);
            continue;
        }
        // A join needs both sides: the earlier character must reach forward and this one must
        // reach back.
        const bool joinsBefore = joinsForward(before) && joinsBackward(joining[i]);
        const std::size_t next = nextSolid(i);
        // The alef is looked for behind any marks, so lam, mark, alef still forms the ligature and
        // the mark is written after it.
        if (unit.codePoint == kLam && next < units.size() && units[next].decoded) {
            if (const arabic::LamAlef* ligature = findLamAlef(units[next].codePoint)) {
                // The marks between lam and alef follow the ligature.
                utf8::append(out, joinsBefore ? ligature->final : ligature->isolated);
                for (std::size_t k = i + 1; k < next; ++k) {
                    utf8::append(out, units[k].codePoint);
                }
                // The ligature joins only backward, so the next letter starts a new group.
                before = Joining::Right;
                // The alef is already part of the ligature; the loop's own increment then moves
                // past it.
                i = next;
                continue;
            }
        }
        const bool joinsAfter =
            joinsForward(joining[i]) && next < units.size() && joinsBackward(joining[next]);
        before = joining[i];
        const arabic::Letter* letter = findLetter(unit.codePoint);
        char32_t form = 0;
        // Three Dual letters in a row become initial, medial and final, and one standing alone is
        // isolated.
        if (letter != nullptr) {
            form = joinsBefore ? (joinsAfter ? letter->medial : letter->final)
                               : (joinsAfter ? letter->initial : letter->isolated);
        }
        // A character without a row, or a row without the wanted form, keeps its own code point.
        utf8::append(out, form != 0 ? form : unit.codePoint);
    }
    return out;
}

} // namespace marbellow
