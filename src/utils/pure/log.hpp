#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace marbellow {

// The console: every line the game prints goes through `log`. Tests and developer mode replace
// the sink and the stamp; nothing else writes to the console.
class Console {
  public:
    using Sink = std::function<void(std::string_view line)>;
    using Stamp = std::function<std::string()>;

    static void setSink(Sink sink);
    static void setStamp(Stamp stamp);
    static void write(std::string_view line);
};

namespace detail {
inline void appendPart(std::ostringstream& out, std::string_view text) {
    out << text;
}
inline void appendPart(std::ostringstream& out, const std::string& text) {
    out << text;
}
inline void appendPart(std::ostringstream& out, const char* text) {
    out << text;
}
std::string formatNumber(double value);
template <typename T>
void appendPart(std::ostringstream& out, const T& value) {
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        out << formatNumber(static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        out << (value ? "true" : "false");
    } else {
        out << value;
    }
}
} // namespace detail

// Prints its parts separated by one blank: log("loading level:", title).
template <typename First, typename... Rest>
void log(const First& first, const Rest&... rest) {
    std::ostringstream out;
    detail::appendPart(out, first);
    ((out << ' ', detail::appendPart(out, rest)), ...);
    Console::write(out.str());
}

} // namespace marbellow
