/*
 * Upper-cases UTF-8 text one character at a time. The compact rows are expanded on first use into
 * a sorted list of pairs, which `toUpper` searches for each character that `upper` decodes.
 */
#include "core/text/upper.hpp"

#include "utils/pure/utf8.hpp"

#include <algorithm>
#include <utility>
#include <vector>

namespace marbellow {

namespace uppercase {

namespace {

using Mapping = std::vector<std::pair<char32_t, char32_t>>;

Mapping expand() {
    Mapping mapping;
    for (const UpperRow& row : kUpperRows) {
        // A row with first 257, last 261, step 2 and delta -1 gives 257 to 256, 259 to 258 and 261
        // to 260.
        for (std::uint32_t cp = row.first; cp <= row.last; cp += row.step) {
            // The sum is done in signed arithmetic because `delta` can be negative.
            mapping.emplace_back(cp, static_cast<char32_t>(static_cast<int>(cp) + row.delta));
        }
    }
    // `toUpper` searches by halves and needs this order.
    std::sort(mapping.begin(), mapping.end());
    return mapping;
}

// Immutable after its first use, so every game of a run shares it safely.
const Mapping& mapping() {
    static const Mapping table = expand();
    return table;
}

} // namespace

std::size_t mappedCount() {
    return mapping().size();
}

char32_t toUpper(char32_t cp) {
    const Mapping& table = mapping();
    const auto it =
        std::lower_bound(table.begin(), table.end(), cp,
                         [](const auto& entry, char32_t key) { return entry.first < key; });
    return it != table.end() && it->first == cp ? it->second : cp;
}

} // namespace uppercase

std::string upper(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const utf8::Decoded c = utf8::decode(text, i);
        if (c.length == 0) {
            // The byte is copied as it is, and moving on by one keeps the loop from stalling.
            out += text[i++];
            continue;
        }
        utf8::append(out, uppercase::toUpper(c.codePoint));
        i += c.length;
    }
    return out;
}

} // namespace marbellow
