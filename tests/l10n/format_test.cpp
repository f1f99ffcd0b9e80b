/*
 * Checks how templates are filled, how digits become Arabic-Indic ones and how times are written.
 * format makes one pass over the text for each argument, in order, so a later pass can also
 * rewrite what an earlier one put in. The time functions cut fractions off and do not round.
 */
#include "core/text/format.hpp"

#include <gtest/gtest.h>

namespace marbellow {
namespace {

TEST(Format, ReplacesPlaceholdersPassByPass) {
    struct Case {
        const char* templ;
        std::initializer_list<FormatArg> args;
        const char* expected;
    };
    // In "$1|$2" with "$2" and "z", the first pass gives "$2|$2" and the second "z|z". Numbers
    // show at most 14 significant digits, which turns 0.1 + 0.2 into "0.3" and sends
    // 123456789012345 to the exponent form.
    const Case cases[] = {
        {"$2 before $1", {"a", "b"}, "b before a"},
        {"$1$1", {7}, "77"},
        {"no placeholders", {"a", "b"}, "no placeholders"},
        {"$1 and $3", {"x", "y"}, "x and $3"},
        {"$1|$2", {"$2", "z"}, "z|z"},
        {"$1 of $2", {2.5, 3}, "2.5 of 3"},
        {"$1", {0.1 + 0.2}, "0.3"},
        {"$1", {123456789012345.0}, "1.2345678901234e+14"},
        {"$2$", {"a", "b"}, "b$"},
        {"$1", {"$1"}, "$1"},
        {"", {"a"}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(format(c.templ, c.args), c.expected) << c.templ;
    }
}

TEST(Format, WithoutArgumentsTheTemplateComesBackUnchanged) {
    EXPECT_EQ(format("$1 stays", {}), "$1 stays");
}

TEST(Format, TenArgumentsShowThePassOrder) {
    // The pass of argument 1 also rewrites the start of "$10".
    EXPECT_EQ(format("$10", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}), "a0");
}

TEST(Format, ArabicDigitsReplaceEveryAsciiDigit) {
    // The digits are turned in the finished text, so the arguments 12 and 30 change along with the
    // template's own 5.
    EXPECT_EQ(arabicDigits(format("$1/$2 (5)", {12, 30})),
              "\xD9\xA1\xD9\xA2/\xD9\xA3\xD9\xA0 (\xD9\xA5)");
    EXPECT_EQ(arabicDigits("0123456789"), "٠١٢٣٤٥٦٧٨٩");
    EXPECT_EQ(arabicDigits("no digits, é"), "no digits, é");
}

TEST(Seconds, MinutesAndSecondsWithHoursFromOneHourOn) {
    // Hours have no leading zero and do not wrap into days: 100 * 3600 + 61 gives "100:01:01".
    const std::pair<double, const char*> cases[] = {
        {0, "00:00"},
        {0.9, "00:00"},
        {59.99, "00:59"},
        {95, "01:35"},
        {3599, "59:59"},
        {3599.999, "59:59"},
        {3600, "1:00:00"},
        {3725, "1:02:05"},
        {25 * 3600, "25:00:00"},
        {100 * 3600 + 61, "100:01:01"},
    };
    for (const auto& [t, expected] : cases) {
        EXPECT_EQ(seconds(t), expected) << t;
    }
}

TEST(Seconds, MillisecondsAppendThreeDigits) {
    // 95042 is 95 whole seconds, written 01:35, and a rest of 42, padded to "042".
    EXPECT_EQ(milliseconds(95042), "01:35.042");
    EXPECT_EQ(milliseconds(7.9), "00:00.007");
    EXPECT_EQ(milliseconds(3600000), "1:00:00.000");
}

} // namespace
} // namespace marbellow
