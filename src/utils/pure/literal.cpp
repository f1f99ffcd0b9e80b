/*
 * Reads and writes data as a small literal-table text without evaluating it. parse runs a Reader
 * once over the text: readValue picks a form by its first character, and readTable and readField
 * call it again for nested values. The methods share one position and one line counter, and any
 * syntax error leaves through fail as a Malformed that parse turns into a message. The writing
 * half goes the other way, with formatValue recursing through tables and relying on formatNumber
 * and quote for the leaves.
 */
#include "utils/pure/literal.hpp"

#include "utils/pure/error.hpp"
#include "utils/pure/utf8.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

namespace marbellow::literal {

namespace {

// Carries a finished message from any depth of the recursion up to parse, so the reading methods
// can return plain values instead of error codes.
struct Malformed {
    std::string message;
};

bool isNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isNameChar(char c) {
    return isNameStart(c) || isDigit(c);
}
bool isHexDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
int hexValue(char c) {
    if (isDigit(c)) {
        return c - '0';
    }
    // Setting bit 0x20 folds upper case into lower: 'F' (0x46) becomes 'f' (0x66), giving 15. The
    // caller must have checked isHexDigit first.
    return (c | 0x20) - 'a' + 10;
}

// A recursive-descent reader over the text; positions only move forward.
class Reader {
  public:
    Reader(std::string_view text, std::string_view chunk) : m_text(text), m_chunk(chunk) {}

    // Accepts an empty text, "return" alone, or "return" with one value, each "return" form with
    // an optional semicolon. Anything but blanks and comments after that is an error, so "return
    // 5; x" fails near 'x'.
    Value chunkValue() {
        skipSpace();
        if (atEnd()) {
            return {};
        }
        if (!acceptWord("return")) {
            fail("'return' expected");
        }
        skipSpace();
        if (atEnd()) {
            return {};
        }
        if (peek() == ';') {
            ++m_pos;
            expectEnd();
            return {};
        }
        Value value = readValue(0);
        skipSpace();
        if (!atEnd() && peek() == ';') {
            ++m_pos;
        }
        expectEnd();
        return value;
    }

  private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    // Past the end this yields '\0', so lookahead needs no bounds check. A zero byte in the text
    // looks the same, which is why atEnd decides where the text really ends.
    char peek(std::size_t ahead = 0) const {
        return m_pos + ahead < m_text.size() ? m_text[m_pos + ahead] : '\0';
    }

    // Reports the current line and the token at m_pos, as in "data:3: '}' expected near 'x'".
    // Callers that have already scanned past a bad token move m_pos back to its start first, so
    // that the message quotes it.
    [[noreturn]] void fail(std::string_view what) {
        std::string message(m_chunk);
        message += ':';
        message += std::to_string(m_line);
        message += ": ";
        message += what;
        message += " near ";
        message += nearText();
        throw Malformed{message};
    }

    std::string nearText() const {
        if (atEnd()) {
            return "<eof>";
        }
        std::size_t end = m_pos;
        if (isNameChar(m_text[end])) {
            // A long run of name characters is cut after 24 to keep the message short; any other
            // character is quoted alone.
            while (end < m_text.size() && isNameChar(m_text[end]) && end - m_pos < 24) {
                ++end;
            }
        } else {
            ++end;
        }
        return "'" + std::string(m_text.substr(m_pos, end - m_pos)) + "'";
    }

    void skipSpace() {
        while (!atEnd()) {
            char c = m_text[m_pos];
            // Only '\n' advances the line counter, so a "\r\n" pair counts as one line.
            if (c == '\n') {
                ++m_line;
                ++m_pos;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++m_pos;
            } else if (c == '-' && peek(1) == '-') {
                skipComment();
            } else {
                return;
            }
        }
    }

    // Starts on the two dashes. "--[[" or "--[==[" opens a long comment whose level is the number
    // of equals signs (0 and 2 here). An opening such as "--[=x" lacks the second bracket and
    // falls through to a comment that ends with the line, whose '\n' is left for skipSpace to
    // count.
    void skipComment() {
        m_pos += 2;
        if (peek() == '[') {
            std::size_t level = 0;
            std::size_t p = m_pos + 1;
            while (p < m_text.size() && m_text[p] == '=') {
                ++level;
                ++p;
            }
            if (p < m_text.size() && m_text[p] == '[') {
                m_pos = p + 1;
                skipLongBracket(level);
                return;
            }
        }
        while (!atEnd() && m_text[m_pos] != '\n') {
            ++m_pos;
        }
    }

    // Ends just after a closing bracket of the same level, so "]=]" does not close a level 2
    // comment.
    void skipLongBracket(std::size_t level) {
        while (!atEnd()) {
            char c = m_text[m_pos];
            if (c == ']') {
                std::size_t p = m_pos + 1;
                std::size_t found = 0;
                while (p < m_text.size() && m_text[p] == '=') {
                    ++found;
                    ++p;
                }
                if (found == level && p < m_text.size() && m_text[p] == ']') {
                    m_pos = p + 1;
                    return;
                }
            }
            if (c == '\n') {
                ++m_line;
            }
            // A failed match advances by one character only, because its second bracket may begin
            // the real end: in "]=]==]" at level 2 the match starts at the second ']'.
            ++m_pos;
        }
        fail("unfinished long comment");
    }

    bool acceptWord(std::string_view word) {
        if (m_text.substr(m_pos, word.size()) != word) {
            return false;
        }
        // The word must end here, otherwise "returned" would be taken for "return".
        if (isNameChar(peek(word.size()))) {
            return false;
        }
        m_pos += word.size();
        return true;
    }

    void expectEnd() {
        skipSpace();
        if (!atEnd()) {
            fail("'<eof>' expected");
        }
    }

    // depth is the number of tables already open around this value; only a nested table raises it.
    // At the end of the text peek gives '\0', which matches no form and fails near <eof>.
    Value readValue(int depth) {
        skipSpace();
        char c = peek();
        if (c == '{') {
            return readTable(depth + 1);
        }
        if (c == '"' || c == '\'') {
            return Value(readString());
        }
        if (isDigit(c) || (c == '.' && isDigit(peek(1)))) {
            return Value(readNumber());
        }
        if (c == '-') {
            ++m_pos;
            // Blanks and comments may stand between the sign and its digits, so "- 5" reads as -5.
            skipSpace();
            char next = peek();
            if (isDigit(next) || (next == '.' && isDigit(peek(1)))) {
                return Value(-readNumber());
            }
            // Reached by input like "- -5"; two adjacent dashes would have been skipped as a
            // comment.
            if (next == '-') {
                fail("unexpected symbol");
            }
            fail("a number expected after '-'");
        }
        if (isNameStart(c)) {
            return readName();
        }
        fail("unexpected symbol");
    }

    Value readName() {
        std::size_t start = m_pos;
        while (!atEnd() && isNameChar(m_text[m_pos])) {
            ++m_pos;
        }
        std::string_view name = m_text.substr(start, m_pos - start);
        if (name == "true") {
            return Value(true);
        }
        if (name == "false") {
            return Value(false);
        }
        if (name == "return" || name == "function" || name == "local" || name == "not" ||
            name == "and" || name == "or" || name == "end") {
            // Back to the start of the word so that the error quotes it and not what follows.
            m_pos = start;
            fail("unexpected symbol");
        }
        // Blanks are skipped before the lookahead so that "f (1)" is refused just like "f(1)".
        skipSpace();
        char next = peek();
        if (next == '(' || next == '{' || next == '"' || next == '\'' || next == '.' ||
            next == ':' || next == '[') {
            fail("calls and indexing are not allowed");
        }
        // nil and every other bare name (inf, nan, an undefined global) read as absent.
        return {};
    }

    // Reads an unsigned number; readValue applies the minus. The extent is scanned by hand first,
    // so that a number running into other characters, such as "3abc" or "1.2.3", is refused as a
    // whole instead of being read up to the first odd character.
    double readNumber() {
        std::size_t start = m_pos;
        if (peek() == '0' && (peek(1) == 'x' || peek(1) == 'X')) {
            m_pos += 2;
            std::uint64_t bits = 0;
            std::size_t digits = 0;
            while (!atEnd() && isHexDigit(m_text[m_pos])) {
                // For "0xFF" this goes 15, then 15 * 16 + 15 = 255. The sum is unsigned 64-bit, so
                // with more than 16 digits just the low 64 bits remain.
                bits = bits * 16 + static_cast<std::uint64_t>(hexValue(m_text[m_pos]));
                ++m_pos;
                ++digits;
            }
            // Hexadecimal numbers are whole: a point after the digits is an error, as is "0x" with
            // no digits.
            if (digits == 0 || isNameChar(peek()) || peek() == '.') {
                m_pos = start;
                fail("malformed number");
            }
            return static_cast<double>(bits);
        }
        while (!atEnd() && isDigit(m_text[m_pos])) {
            ++m_pos;
        }
        if (peek() == '.') {
            ++m_pos;
            while (!atEnd() && isDigit(m_text[m_pos])) {
                ++m_pos;
            }
        }
        if (peek() == 'e' || peek() == 'E') {
            ++m_pos;
            if (peek() == '+' || peek() == '-') {
                ++m_pos;
            }
            // An exponent needs at least one digit, so "1e" and "1e+" are malformed. The
            // out-of-range case below also counts on a character following the 'e'.
            if (!isDigit(peek())) {
                m_pos = start;
                fail("malformed number");
            }
            while (!atEnd() && isDigit(m_text[m_pos])) {
                ++m_pos;
            }
        }
        if (isNameChar(peek()) || peek() == '.') {
            m_pos = start;
            fail("malformed number");
        }
        double value = 0;
        const char* first = m_text.data() + start;
        const char* last = m_text.data() + m_pos;
        auto [end, ec] = std::from_chars(first, last, value);
        if (ec == std::errc::result_out_of_range) {
            // Out-of-range literals keep the sign and magnitude they name.
            bool tiny = false;
            // from_chars leaves value unchanged when the result is out of range, so the outcome
            // comes from the exponent's sign in the text: "1e400" gives infinity and "1e-400"
            // gives 0.
            for (const char* p = first; p < last; ++p) {
                if (*p == 'e' || *p == 'E') {
                    tiny = p[1] == '-';
                }
            }
            return tiny ? 0.0 : HUGE_VAL;
        }
        if (ec != std::errc() || end != last) {
            m_pos = start;
            fail("malformed number");
        }
        return value;
    }

    // Starts on the opening quote, and just the same kind of quote closes the text, so the other
    // kind may appear unescaped. Other bytes are copied unchanged, but a raw line break is an
    // error; one after a backslash is accepted by readEscape.
    std::string readString() {
        char quoteChar = m_text[m_pos++];
        std::string out;
        for (;;) {
            if (atEnd()) {
                fail("unfinished string");
            }
            char c = m_text[m_pos];
            if (c == quoteChar) {
                ++m_pos;
                return out;
            }
            if (c == '\n' || c == '\r') {
                fail("unfinished string");
            }
            if (c != '\\') {
                out += c;
                ++m_pos;
                continue;
            }
            ++m_pos;
            readEscape(out);
        }
    }

    // Called with m_pos on the character after the backslash; each successful branch must leave it
    // just past the escape, because readString goes on from there.
    void readEscape(std::string& out) {
        if (atEnd()) {
            fail("unfinished string");
        }
        char c = m_text[m_pos];
        switch (c) {
        case 'a':
            out += '\a';
            ++m_pos;
            return;
        case 'b':
            out += '\b';
            ++m_pos;
            return;
        case 'f':
            out += '\f';
            ++m_pos;
            return;
        case 'n':
            out += '\n';
            ++m_pos;
            return;
        case 'r':
            out += '\r';
            ++m_pos;
            return;
        case 't':
            out += '\t';
            ++m_pos;
            return;
        case 'v':
            out += '\v';
            ++m_pos;
            return;
        case '\\':
            out += '\\';
            ++m_pos;
            return;
        case '"':
            out += '"';
            ++m_pos;
            return;
        case '\'':
            out += '\'';
            ++m_pos;
            return;
        case '\n':
            out += '\n';
            ++m_line;
            ++m_pos;
            // A pair of line break characters, in either order, counts as one line and adds a
            // single '\n'.
            if (peek() == '\r') {
                ++m_pos;
            }
            return;
        case '\r':
            out += '\n';
            ++m_line;
            ++m_pos;
            if (peek() == '\n') {
                ++m_pos;
            }
            return;
        case 'x': {
            if (!isHexDigit(peek(1)) || !isHexDigit(peek(2))) {
                fail("hexadecimal digit expected");
            }
            // m_pos is still on the 'x', so the digits are one and two ahead and the whole escape
            // is three long: "x41" gives 4 * 16 + 1 = 65, an 'A'.
            out += static_cast<char>(hexValue(peek(1)) * 16 + hexValue(peek(2)));
            m_pos += 3;
            return;
        }
        case 'z':
            ++m_pos;
            skipStringSpace();
            return;
        case 'u':
            readUnicodeEscape(out);
            return;
        default:
            break;
        }
        if (!isDigit(c)) {
            fail("invalid escape sequence");
        }
        int code = 0;
        // Takes at most three digits, so "\0651" is byte 65 followed by the character '1'. Values
        // above 255 do not fit a byte and fail.
        for (int i = 0; i < 3 && isDigit(peek()); ++i) {
            code = code * 10 + (m_text[m_pos] - '0');
            ++m_pos;
        }
        if (code > 255) {
            fail("decimal escape too large");
        }
        out += static_cast<char>(code);
    }

    // Separate from skipSpace because two dashes inside a text are content and not a comment. Line
    // breaks passed here still count for error messages.
    void skipStringSpace() {
        while (!atEnd()) {
            char c = m_text[m_pos];
            if (c == '\n') {
                ++m_line;
            } else if (c != ' ' && c != '\t' && c != '\r' && c != '\f' && c != '\v') {
                return;
            }
            ++m_pos;
        }
    }

    void readUnicodeEscape(std::string& out) {
        ++m_pos;
        if (peek() != '{') {
            fail("missing '{' in \\u{xxxx}");
        }
        ++m_pos;
        std::uint32_t cp = 0;
        std::size_t digits = 0;
        while (isHexDigit(peek())) {
            cp = cp * 16 + static_cast<std::uint32_t>(hexValue(m_text[m_pos]));
            ++m_pos;
            // Checked after each digit, so cp is at most 0x10FFFF before the next multiplication
            // and cannot overflow 32 bits. Leading zeros count towards the eight digits.
            if (++digits > 8 || cp > 0x10FFFF) {
                fail("UTF-8 value too large");
            }
        }
        if (digits == 0 || peek() != '}') {
            fail("malformed \\u{xxxx} escape");
        }
        ++m_pos;
        utf8::append(out, static_cast<char32_t>(cp));
    }

    Value readTable(int depth) {
        // The outermost table has depth 1, so 200 nested tables pass and the 201st fails.
        if (depth > kMaxDepth) {
            fail("tables nested too deeply");
        }
        ++m_pos;
        auto table = Table::make();
        // The last positional key used, shared with readField across the whole table; a double
        // because number keys are doubles.
        double positional = 0;
        for (;;) {
            skipSpace();
            if (atEnd()) {
                fail("'}' expected");
            }
            if (peek() == '}') {
                ++m_pos;
                return Value(table);
            }
            readField(*table, positional, depth);
            skipSpace();
            char c = peek();
            // A separator may also follow the last field, since the loop looks for '}' before it
            // reads another one. Two fields without a separator, as in "{1 2}", fail here.
            if (c == ',' || c == ';') {
                ++m_pos;
            } else if (c != '}') {
                fail("'}' expected");
            }
        }
    }

    // Tells three forms apart: "[key]=value", "name=value" and a plain value. Starts on the
    // field's first character, with blanks already skipped.
    void readField(Table& table, double& positional, int depth) {
        char c = peek();
        if (c == '[') {
            ++m_pos;
            skipSpace();
            Value key = readValue(depth);
            skipSpace();
            if (peek() != ']') {
                fail("']' expected");
            }
            ++m_pos;
            expectEquals();
            Value value = readValue(depth);
            if (key.isString()) {
                table.set(key.asString(), std::move(value));
            } else if (key.isNumber()) {
                if (std::isnan(key.asNumber())) {
                    fail("table index is NaN");
                }
                table.set(key.asNumber(), std::move(value));
            } else {
                // A bare name in brackets reads as nil and ends here, as do flags and tables used
                // as keys.
                fail("a text or number key expected");
            }
            return;
        }
        if (isNameStart(c)) {
            std::size_t start = m_pos;
            std::size_t end = start;
            while (end < m_text.size() && isNameChar(m_text[end])) {
                ++end;
            }
            // Whether a name is a key shows only after the blanks behind it, which may span lines.
            // If no single '=' follows, both position and line go back and the name is read as a
            // value, as in "{true}".
            std::size_t line = m_line;
            m_pos = end;
            skipSpace();
            if (peek() == '=' && peek(1) != '=') {
                std::string name(m_text.substr(start, end - start));
                expectEquals();
                table.set(name, readValue(depth));
                return;
            }
            m_pos = start;
            m_line = line;
        }
        // Keyed fields do not use up a position: in "{5, x=1, 6}" the 6 gets key 2. A nil does use
        // one up, so in "{nil, 7}" the 7 gets key 2 as well.
        positional += 1;
        table.set(positional, readValue(depth));
    }

    void expectEquals() {
        skipSpace();
        if (peek() != '=') {
            fail("'=' expected");
        }
        ++m_pos;
    }

    // Views into the caller's memory, which must outlive the reader.
    std::string_view m_text;
    std::string_view m_chunk;
    std::size_t m_pos = 0;
    std::size_t m_line = 1;
};

} // namespace

// A text of exactly kMaxSize bytes is still read. Syntax errors come back in the result;
// exceptions of other types pass through to the caller.
Parsed parse(std::string_view text, std::string_view chunk) {
    if (text.size() > kMaxSize) {
        return {{}, std::string(chunk) + ": file too large"};
    }
    try {
        Reader reader(text, chunk);
        return {reader.chunkValue(), {}};
    } catch (const Malformed& malformed) {
        return {{}, malformed.message};
    }
}

std::string formatNumber(double value) {
    if (!std::isfinite(value)) {
        throw GameError("a number that is not finite has no literal form");
    }
    char buffer[40];
    // Fourteen digits need far less than 40 characters even with sign, point and exponent, so the
    // error code can be ignored. The rounding turns 0.1 + 0.2 into "0.3", and such a number does
    // not read back to exactly the same double.
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 14);
    (void)ec;
    return std::string(buffer, end);
}

std::string quote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, so that bytes from 128 up, as in UTF-8 text, do not turn negative and pass for
        // control characters.
        auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\' || c == '\n') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 32 || c == 127) {
            out += '\\';
            bool digitFollows = i + 1 < text.size() && isDigit(text[i + 1]);
            std::string code = std::to_string(c);
            // Without padding, the reader would take a following digit into the code: byte 7
            // before '1' must be written "\0071", because "\71" is the single byte 71.
            if (digitFollows) {
                code.insert(0, 3 - code.size(), '0');
            }
            out += code;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
    return out;
}

// Recurses into items and field values, so a table must not contain itself, directly or through
// another.
std::string formatValue(const Value& value) {
    if (value.isBool()) {
        return value.asBool() ? "true" : "false";
    }
    if (value.isNumber()) {
        return formatNumber(value.asNumber());
    }
    if (value.isString()) {
        return quote(value.asString());
    }
    if (value.isNil()) {
        return "nil";
    }
    if (!value.isTable()) {
        throw GameError("a " + std::string(value.typeName()) + " has no literal form");
    }
    const Table& table = value.asTable();
    std::string out = "{";
    bool first = true;
    auto separate = [&] {
        if (!first) {
            out += ',';
        }
        first = false;
    };
    // Items are written without keys because the reader numbers them from 1 again. Fields follow
    // with bracketed keys, which works for texts that are not names: items 1 and 2 with a field a
    // give {1,2,["a"]=true}.
    for (const Value& item : table.items()) {
        separate();
        out += formatValue(item);
    }
    for (const auto& [key, field] : table.fields()) {
        separate();
        out += '[';
        out += std::holds_alternative<double>(key) ? formatNumber(std::get<double>(key))
                                                   : quote(std::get<std::string>(key));
        out += "]=";
        out += formatValue(field);
    }
    out += '}';
    return out;
}

std::string writeRecord(const std::vector<std::pair<std::string, Value>>& entries) {
    std::string out = "return {\n";
    for (const auto& [key, value] : entries) {
        // Keys go out bare, without quoting, so each must be a name the reader accepts: a letter
        // or underscore, then letters, digits or underscores.
        out += key;
        out += '=';
        out += formatValue(value);
        out += ",\n";
    }
    out += '}';
    return out;
}

} // namespace marbellow::literal
