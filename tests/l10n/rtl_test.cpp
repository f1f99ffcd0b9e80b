/*
 * Checks how a text is put into visual order, how it is reversed by code points, and how Arabic
 * and Hebrew characters are recognised. The expected results of rtl are mostly built with
 * reverse(), so reverse() has a test of its own with results spelled out.
 */
#include "core/text/rtl.hpp"

#include <gtest/gtest.h>

namespace marbellow {
namespace {

// Three Arabic words and their code-point reversals.
const std::string A = "مرحبا";
const std::string B = "بالعالم";
const std::string C = "كرة";

TEST(Rtl, VisualOrderCases) {
    // Words change places, but only those with Arabic or Hebrew letters are reversed inside: "ab
    // cd" gives "cd ab" and 10 stays 10. Spaces at the start are dropped, while one at the end is
    // kept and comes first. A line break moves like a space, so the last line comes out on top.
    // "$1" stays whole at the start of a text or inside «», but after a space it turns into "1 $".
    const std::pair<std::string, std::string> cases[] = {
        {A + " " + B + " " + C, reverse(A + " " + B + " " + C)},
        {"ab cd", "cd ab"},
        {"word", "word"},
        {"  ab", "ab"},
        {A + " ", " " + reverse(A)},
        {A + " 10 " + B, reverse(B) + " 10 " + reverse(A)},
        {A + "!", "!" + reverse(A)},
        {A + " " + B + "\n" + C, reverse(C) + "\n" + reverse(B) + " " + reverse(A)},
        {"", ""},
        {" \t\n ", ""},
        {A + " $1", "1 $" + reverse(A)},
        {"$1 " + A, reverse(A) + " $1"},
        {A + " «$1»", "«$1» " + reverse(A)},
        {"$1:$2", "$1:$2"},
        {"(" + A + "),", ",)" + reverse(A) + "("},
        {"שלום עולם", reverse("עולם") + " " + reverse("שלום")},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(rtl(text), expected) << text;
    }
}

TEST(Rtl, ReverseIsItsOwnInverseAndKeepsCharactersWhole) {
    // The characters take from one to four bytes in UTF-8, so a reversal byte by byte would break
    // them.
    const std::string mixed = "a" + A + "é中😀";
    EXPECT_EQ(reverse(mixed), "😀中é" + reverse(A) + "a");
    EXPECT_EQ(reverse(reverse(mixed)), mixed);
    // The literals are split because a hex escape takes in every hex digit after it, and both b
    // and c are hex digits. The stray byte is moved as a unit of its own.
    EXPECT_EQ(reverse("ab\xFF"
                      "c"),
              "c\xFF"
              "ba");
    EXPECT_EQ(reverse(""), "");
}

TEST(Rtl, ScriptRangesIncludeBothEnds) {
    // The cases stand on both sides of a range's end: U+05FF is out, U+0600 and U+06FF are in,
    // U+0700 is out.
    const std::pair<const char*, bool> arabic[] = {
        {"\u05FF", false},     {"\u0600", true},     {"\u06FF", true},     {"\u0700", false},
        {"\u074F", false},     {"\u0750", true},     {"\u077F", true},     {"\u089F", false},
        {"\u08A0", true},      {"\u08FF", true},     {"\uFB4F", false},    {"\uFB50", true},
        {"\uFDFF", true},      {"\uFE6F", false},    {"\uFE70", true},     {"\uFEFF", true},
        {"\U00010E5F", false}, {"\U00010E60", true}, {"\U00010E7F", true}, {"\U00010E80", false},
        {"\U0001EC6F", false}, {"\U0001EC70", true}, {"\U0001ECBF", true}, {"\U0001ECC0", false},
        {"\U0001EDFF", false}, {"\U0001EE00", true}, {"\U0001EEFF", true}, {"\U0001EF00", false},
        {"abc", false},        {"", false},
    };
    for (const auto& [text, expected] : arabic) {
        EXPECT_EQ(isarabic(text), expected) << text;
    }
    // One Hebrew character anywhere in the text is enough, whatever stands before it.
    EXPECT_TRUE(ishebrew("ab\u0590"));
    EXPECT_TRUE(ishebrew("\u05FF"));
    EXPECT_FALSE(ishebrew("\u058F\u0600"));
    // Stray bytes are no code points: 0xD8 alone is not U+0600's start.
    EXPECT_FALSE(isarabic("\xD8"));
}

} // namespace
} // namespace marbellow
