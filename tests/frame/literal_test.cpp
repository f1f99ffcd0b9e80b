/*
 * Tests the reader and writer of the Lua-like data texts that stored files use. The reader takes a
 * "return" with one literal value and runs no code; it gives either a value or an error with chunk
 * name and line. The writer's numbers, quoted texts and records are compared with exact text, and
 * the last two are also read back, so a change to one side has to suit the other.
 */
#include "utils/pure/error.hpp"
#include "utils/pure/literal.hpp"

#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace marbellow {
namespace {

// The fixed chunk name is what the error checks look for, as in "test.ser:3:".
literal::Parsed parse(std::string_view text) {
    return literal::parse(text, "test.ser");
}

TEST(LiteralReader, ReadsTheAcceptedForms) {
    // The raw string passes the backslashes on untouched, so the escapes are decoded by the reader
    // and not by the C++ compiler.
    auto parsed = parse(R"(return {
        1, "two"; 'three',
        name = true, other = false, gone = nil,
        ["key with space"] = -0.5, [7] = 0x1F, [2.5] = 1e-05,
        nested = { { deep = "x" }, },
        escaped = "a\tb\"c\\d\65\x41\u{263A}",
    })");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const Table& t = parsed.value.asTable();
    // The size counts the three values without keys; named entries and the separate key 7 are not
    // part of it.
    EXPECT_EQ(t.size(), 3u);
    EXPECT_EQ(t.at(1).asNumber(), 1);
    EXPECT_EQ(t.at(2).asString(), "two");
    EXPECT_EQ(t.at(3).asString(), "three");
    EXPECT_TRUE(isTrue(t.get("name")));
    EXPECT_TRUE(t.get("other").isBool());
    EXPECT_TRUE(t.get("gone").isNil());
    EXPECT_EQ(t.get("key with space").asNumber(), -0.5);
    EXPECT_EQ(t.get(7.0).asNumber(), 31);
    EXPECT_EQ(t.get(2.5).asNumber(), 1e-05);
    EXPECT_EQ(t.get("nested").asTable().at(1).asTable().get("deep").asString(), "x");
    EXPECT_EQ(t.get("escaped").asString(), "a\tb\"c\\dAA\xE2\x98\xBA");
}

TEST(LiteralReader, ResultsThatAreAbsent) {
    // None of these is an error: the parse succeeds, but the value is no table. Callers have to
    // check for a table as well as for ok().
    for (std::string_view text : {"return 5", "", "   \n", "return", "return inf", "return nil",
                                  "return x", "-- only a comment\n"}) {
        auto parsed = parse(text);
        EXPECT_TRUE(parsed.ok()) << text << ": " << parsed.error;
        EXPECT_FALSE(parsed.value.isTable()) << text;
    }
    auto number = parse("return 5");
    EXPECT_EQ(number.value.asNumber(), 5);
}

TEST(LiteralReader, BareNamesInValuePlaceReadAsAbsent) {
    auto parsed = parse("return { width = inf, height = nan, 3 }");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_TRUE(parsed.value.asTable().get("width").isNil());
    // The 3 is still the first positional value, since the named entries before it take no index.
    EXPECT_EQ(parsed.value.asTable().at(1).asNumber(), 3);
}

TEST(LiteralReader, MalformedTextsGiveAnErrorNamingTheChunkAndLine) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    const Case cases[] = {
        {"return {", "test.ser:1:"},
        {"return {\n a = 1,\n b = \"open\n}", "test.ser:3: unfinished string"},
        {"return { a = os.exit() }", "not allowed"},
        {"return { a = f() }", "not allowed"},
        {"return { a = 1 + 2 }", "'}' expected"},
        {"return { a = -x }", "number expected"},
        {"return { a = 'x' .. 'y' }", "'}' expected"},
        {"return {} extra", "'<eof>' expected"},
        {"x = 5", "'return' expected"},
        {"return { [{}] = 1 }", "key expected"},
        {"return { a = \"\\q\" }", "invalid escape"},
        {"return { a = \"\\300\" }", "too large"},
        {"return { 1e }", "malformed number"},
        {"return { 0x }", "malformed number"},
        {"return { a = function() end }", "unexpected symbol"},
    };
    for (const Case& c : cases) {
        auto parsed = parse(c.text);
        EXPECT_FALSE(parsed.ok()) << c.text;
        EXPECT_NE(parsed.error.find(c.fragment), std::string::npos)
            << c.text << " gave: " << parsed.error;
        // A failed parse hands out nil, never a partly filled table.
        EXPECT_TRUE(parsed.value.isNil());
    }
}

TEST(LiteralReader, DeepNestingIsRefusedInsteadOfExhaustingTheStack) {
    // The reader must stop at a depth limit of its own. The test fixes no exact limit: 50 levels
    // have to pass and 100000 have to fail.
    std::string deep = "return " + std::string(100000, '{') + std::string(100000, '}');
    auto parsed = parse(deep);
    EXPECT_FALSE(parsed.ok());
    EXPECT_NE(parsed.error.find("nested too deeply"), std::string::npos);

    std::string fine = "return " + std::string(50, '{') + std::string(50, '}');
    EXPECT_TRUE(parse(fine).ok());
}

TEST(LiteralReader, NumbersIgnoreTheCLocale) {
    // German number format uses a decimal comma, so a reader relying on the C locale would stop at
    // the point in 0.5.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    auto parsed = parse("return { 0.5, 1e+20 }");
    // The locale belongs to the whole process, so it is put back before an assertion can leave the
    // test.
    std::setlocale(LC_NUMERIC, "C");
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.value.asTable().at(1).asNumber(), 0.5);
    EXPECT_EQ(parsed.value.asTable().at(2).asNumber(), 1e20);
}

TEST(LiteralWriter, NumbersInGeneralNotationWithFourteenDigits) {
    // 1e13 has fourteen digits and is written out, while 1e14 would need fifteen and takes an
    // exponent. At the small end 0.0001 stays plain and 1e-05 does not.
    const std::pair<double, const char*> cases[] = {
        {60, "60"},
        {0.5, "0.5"},
        {1e-05, "1e-05"},
        {1e+20, "1e+20"},
        {-3, "-3"},
        {0.0001, "0.0001"},
        {1e13, "10000000000000"},
        {1e14, "1e+14"},
        {1.0 / 3, "0.33333333333333"},
        {123456789.125, "123456789.125"},
    };
    for (auto [number, text] : cases) {
        EXPECT_EQ(literal::formatNumber(number), text);
    }
    // The format has no numeral for these. Written as bare names they would read back as absent,
    // so the writer throws instead.
    EXPECT_THROW(literal::formatNumber(std::numeric_limits<double>::infinity()), GameError);
    EXPECT_THROW(literal::formatNumber(std::nan("")), GameError);
}

TEST(LiteralWriter, TextsRoundTripThroughTheirEscapes) {
    // The literal is split after \x01 because C++ would otherwise take the following 2 as another
    // hex digit.
    const std::string text = "say \"hi\" \\ back\nnext\x01"
                             "2 and \x01x and \x7f\r end \xE6\x97\xA5";
    std::string quoted = literal::quote(text);
    // A control byte is padded to three digits when a digit follows: byte 1 before "2" becomes
    // \0012, since \12 would read as byte 12. Before "x" the short \1 is enough. A line break
    // becomes a backslash and a real line break, and the UTF-8 bytes stay as they are.
    EXPECT_EQ(quoted, "\"say \\\"hi\\\" \\\\ back\\\nnext\\0012 and \\1x and \\127\\13 end "
                      "\xE6\x97\xA5\"");
    auto parsed = parse("return { v = " + quoted + " }");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.value.asTable().get("v").asString(), text);
}

TEST(LiteralWriter, RecordsHaveOneEntryPerLine) {
    std::string written = literal::writeRecord(
        {{"language", Value("de")}, {"aa", Value(2)}, {"windowed", Value(true)}});
    // Entries keep the order they were given in, and the comma after the last one is accepted by
    // the reader.
    EXPECT_EQ(written, "return {\nlanguage=\"de\",\naa=2,\nwindowed=true,\n}");
    auto parsed = parse(written);
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.value.asTable().get("language").asString(), "de");
}

} // namespace
} // namespace marbellow
