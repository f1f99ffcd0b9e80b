/*
 * Checks the uppercase table directly through its size, bounds and steps, then the string function
 * through sample words and broken UTF-8. The table test catches a wrong data set, the string tests
 * a wrong decode or encode.
 */
#include "core/text/upper.hpp"

#include <gtest/gtest.h>

namespace marbellow {
namespace {

TEST(Upper, TableIsUnicodeEightSimpleMapping) {
    EXPECT_EQ(uppercase::kUpperRows.size(), 168u);
    EXPECT_EQ(uppercase::mappedCount(), 1241u);
    EXPECT_EQ(uppercase::toUpper(0x118DF), 0x118BFu);
    // Collects the greatest row end, so rows need no particular order for the check below.
    char32_t highest = 0;
    for (const auto& row : uppercase::kUpperRows) {
        EXPECT_GE(row.step, 1);
        EXPECT_LE(row.step, 6);
        highest = std::max<char32_t>(highest, row.last);
    }
    EXPECT_EQ(highest, 0x118DFu);
    EXPECT_EQ(uppercase::kUpperRows.front().first, 0x61u);
}

TEST(Upper, SampleMappings) {
    // Each character maps to exactly one, so ß, U+FB00 and U+0149, whose full uppercase takes
    // several, stay. Byte length may change: U+0131 shrinks from two bytes to one, U+0250 grows
    // from two to three.
    const std::pair<const char*, const char*> cases[] = {
        {"abcxyz", "ABCXYZ"},
        {"Straße", "STRAßE"},
        {"\u01C6", "\u01C4"},
        {"\u01C5", "\u01C4"},
        {"\uFB00", "\uFB00"},
        {"\u00B5", "\u039C"},
        {"\u00FF", "\u0178"},
        {"\u0131", "I"},
        {"\u017F", "S"},
        {"\u03C2", "\u03A3"},
        {"\u1F80", "\u1F88"},
        {"\u0149", "\u0149"},
        {"\u0250", "\u2C6F"},
        {"привет", "ПРИВЕТ"},
        {"\U000118DF", "\U000118BF"},
        {"09 !?ABC", "09 !?ABC"},
        {"\u026A\u10D0\U000104D8", "\u026A\u10D0\U000104D8"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(upper(text), expected) << text;
    }
}

TEST(Upper, InvalidBytesStayAsTheyAre) {
    // The literals are split because a hex escape would swallow the following "b" as another
    // digit.
    EXPECT_EQ(upper("a\xFF"
                    "b"),
              "A\xFF"
              "B");
    EXPECT_EQ(upper("\x80z"), "\x80Z");
    // A truncated two-byte start, then a letter; an overlong "a" (0xC1 0xA1) is not a letter.
    EXPECT_EQ(upper("\xC3"
                    "a"),
              "\xC3"
              "A");
    EXPECT_EQ(upper("\xC1\xA1"), "\xC1\xA1");
}

} // namespace
} // namespace marbellow
