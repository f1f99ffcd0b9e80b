/*
 * Builds display text from templates, numbers and times. A template is filled by one replacement
 * pass per argument, and the clock functions share the floored remainder and the zero-padded
 * digits, with `milliseconds` adding its fraction to the result of `seconds`.
 */
#include "core/text/format.hpp"

#include "utils/pure/literal.hpp"

#include <cmath>
#include <cstdio>

namespace marbellow {

namespace {

void replaceAll(std::string& text, std::string_view placeholder, std::string_view value) {
    std::string out;
    std::size_t from = 0;
    for (auto at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, from)) {
        // Searching goes on behind the match in the old text, so a value that contains its own
        // placeholder is not expanded again and the loop ends.
        out.append(text, from, at - from);
        out.append(value);
        from = at + placeholder.size();
    }
    // `from` is still 0 only if nothing matched, since a match moves it past the placeholder.
    if (from == 0) {
        return;
    }
    out.append(text, from);
    text = std::move(out);
}

// The floored remainder, in 0 to divisor - 1 for any whole x.
int flooredMod(double x, int divisor) {
    // `fmod` keeps the sign of x: for -1 and 60 it gives -1, which becomes 59.
    const double r = std::fmod(x, divisor);
    return static_cast<int>(r < 0 ? r + divisor : r);
}

std::string twoDigits(int value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

} // namespace

std::string FormatArg::text() const {
    if (const auto* number = std::get_if<double>(&m_value)) {
        return literal::formatNumber(*number);
    }
    return std::string(std::get<std::string_view>(m_value));
}

std::string format(std::string_view templ, std::initializer_list<FormatArg> args) {
    std::string text(templ);
    std::size_t i = 1;
    for (const FormatArg& arg : args) {
        // Later passes see inserted text too: "$1" with the arguments "$2" and "x" ends as "x".
        replaceAll(text, "$" + std::to_string(i++), arg.text());
    }
    return text;
}

std::string arabicDigits(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            // U+0660 + d is 0xD9 0xA0 + d in UTF-8.
            out += static_cast<char>(0xD9);
            out += static_cast<char>(0xA0 + (c - '0'));
        } else {
            out += c;
        }
    }
    return out;
}

// 3725 gives minute 62 mod 60 = 2, second 5 and hour 1, so "1:02:05"; 75.9 gives "01:15".
std::string seconds(double t) {
    const double whole = std::floor(t);
    std::string text =
        twoDigits(flooredMod(std::floor(t / 60), 60)) + ":" + twoDigits(flooredMod(whole, 60));
    if (t >= 3600) {
        text = literal::formatNumber(std::floor(t / 3600)) + ":" + text;
    }
    return text;
}

// Both parts round down, so they agree: 61005.7 gives "01:01" and 5, written "01:01.005".
std::string milliseconds(double t) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%03d", flooredMod(std::floor(t), 1000));
    return seconds(t / 1000) + "." + buffer;
}

} // namespace marbellow
