/*
 * Detects Hebrew and Arabic text and rearranges it for drawing from left to right. `rtl` cuts the
 * text into words, each paired with the separators behind it, writes the pairs from last to first
 * and sends the words that test as Hebrew or Arabic through `reverse`. Detection and reversal walk
 * the text by decoded character and step one byte where nothing decodes, so they also finish on
 * malformed UTF-8.
 */
#include "core/text/rtl.hpp"

#include "utils/pure/utf8.hpp"

#include <algorithm>
#include <utility>
#include <vector>

namespace marbellow {

namespace {

// Stops at the first code point that passes the test; an empty text gives false.
template <typename Test>
bool anyCodePoint(std::string_view text, Test test) {
    for (std::size_t i = 0; i < text.size();) {
        const utf8::Decoded c = utf8::decode(text, i);
        if (c.length == 0) {
            ++i;
            continue;
        }
        if (test(c.codePoint)) {
            return true;
        }
        i += c.length;
    }
    return false;
}

bool isWhitespace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Any ASCII character that is neither a letter nor a digit; bytes of other characters are >= 0x80.
bool isSeparator(char c) {
    // Plain `char` may be signed, and a byte from 0x80 up would then be negative and pass the
    // ASCII test below.
    const auto b = static_cast<unsigned char>(c);
    const bool alnum = (b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z');
    return b < 0x80 && !alnum;
}

} // namespace

bool ishebrew(std::string_view text) {
    return anyCodePoint(text, [](char32_t cp) { return cp >= 0x0590 && cp <= 0x05FF; });
}

bool isarabic(std::string_view text) {
    static constexpr std::pair<char32_t, char32_t> kRanges[] = {
        {0x0600, 0x06FF}, {0x0750, 0x077F},   {0x08A0, 0x08FF},   {0xFB50, 0xFDFF},
        {0xFE70, 0xFEFF}, {0x10E60, 0x10E7F}, {0x1EC70, 0x1ECBF}, {0x1EE00, 0x1EEFF},
    };
    return anyCodePoint(text, [](char32_t cp) {
        return std::any_of(std::begin(kRanges), std::end(kRanges),
                           [cp](const auto& r) { return cp >= r.first && cp <= r.second; });
    });
}

std::string reverse(std::string_view text) {
    std::vector<std::string_view> characters;
    for (std::size_t i = 0; i < text.size();) {
        // A length of 0 marks a byte that starts no character; counting it as 1 keeps the loop
        // moving.
        const std::size_t length = std::max<std::size_t>(utf8::decode(text, i).length, 1);
        // The bytes inside a character keep their order; only whole characters change places.
        characters.push_back(text.substr(i, length));
        i += length;
    }
    std::string out;
    out.reserve(text.size());
    for (auto it = characters.rbegin(); it != characters.rend(); ++it) {
        out.append(*it);
    }
    return out;
}

std::string rtl(std::string_view text) {
    struct Token {
        std::string_view word;
        std::string_view separator;
    };
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < text.size() && isWhitespace(text[i])) {
        ++i;
    }
    while (i < text.size()) {
        const std::size_t wordStart = i;
        // A word ends at whitespace alone, so punctuation directly behind it stays part of it, as
        // in "bar)".
        while (i < text.size() && !isWhitespace(text[i])) {
            ++i;
        }
        const std::size_t separatorStart = i;
        // The run starts at whitespace but also takes the punctuation that follows: "foo (bar)"
        // splits into "foo" with " (" and "bar)" with nothing, and comes out as "bar) (foo".
        // Whitespace is itself a separator, so the next word starts on some other character and is
        // never empty.
        while (i < text.size() && isSeparator(text[i])) {
            ++i;
        }
        tokens.push_back({text.substr(wordStart, separatorStart - wordStart),
                          text.substr(separatorStart, i - separatorStart)});
    }
    std::string out;
    out.reserve(text.size());
    for (auto it = tokens.rbegin(); it != tokens.rend(); ++it) {
        out.append(it->separator);
        if (ishebrew(it->word) || isarabic(it->word)) {
            // The word is turned round whole, including digits and punctuation attached to it.
            out.append(reverse(it->word));
        } else {
            out.append(it->word);
        }
    }
    return out;
}

} // namespace marbellow
