#pragma once

#include "utils/pure/value.hpp"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace marbellow::literal {

// The literal-table text form of the game's data files: "return" followed by one value built of
// table constructors, numbers, texts, true, false and nil. The reader never evaluates anything.
struct Parsed {
    Value value;       // nil when the text yields nothing (a bare name, "return" alone, "")
    std::string error; // empty unless the text is malformed
    bool ok() const { return error.empty(); }
};

// Limits that keep hostile files from exhausting the stack or the memory.
constexpr int kMaxDepth = 200;
constexpr std::size_t kMaxSize = 64u << 20;

// `chunk` names the text in error messages ("1.3.1/options.ser:3: ...").
Parsed parse(std::string_view text, std::string_view chunk);

// Numbers in the general notation with 14 significant digits (60, 0.5, 1e-05, 1e+20), never
// depending on the C locale. Not-finite numbers have no literal form: callers check first.
std::string formatNumber(double value);
// A double-quoted text with the escapes that read back to the same bytes.
std::string quote(std::string_view text);
// A flag, a finite number or a text; tables nest with positional items first.
std::string formatValue(const Value& value);

// "return {", one "key=value," line per entry, then "}" without a final line break.
// Raises GameError for a value without a literal form (a reference, a not-finite number).
std::string writeRecord(const std::vector<std::pair<std::string, Value>>& entries);

} // namespace marbellow::literal
