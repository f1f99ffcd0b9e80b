/*
 * Loads small locale tables from strings and checks the lookup, the fallback to English, the
 * rewriting of right-to-left texts and the errors for unusable input. Tests that need the usual
 * three tables get a fresh set from sample(). Right-to-left texts are reordered once, on loading,
 * while Arabic digits are put in later, when a text is formatted.
 */
#include "core/text/text.hpp"
#include "utils/pure/error.hpp"

#include <gtest/gtest.h>

namespace marbellow {
namespace {

const std::string kEnglish = R"(return {
['marbellow'] = "Marbellow",
['languages.name'] = "English",
['format.fraction'] = "$1/$2",
['level1.hint'] = "All's well that ends well",
})";

// German has only its name, so its other lookups have to go through the fallback.
const std::string kGerman = R"(return {
['languages.name'] = "Deutsch",
})";

const std::string kArabic = R"(return {
['languages.name'] = "العربية",
['format.fraction'] = "$1/$2",
['level1.tutorial'] = "اضغط «$1» للنصيحة",
})";

Locales sample() {
    return loadLocales({{"en", kEnglish}, {"de", kGerman}, {"ar", kArabic}});
}

TEST(Loading, TablesFallBackToEnglish) {
    const Locales locales = sample();
    // The codes come back sorted, though the tables were given as en, de, ar.
    EXPECT_EQ(locales.codes(), (std::vector<std::string>{"ar", "de", "en"}));
    const LocaleTable* de = locales.find("de");
    ASSERT_NE(de, nullptr);
    EXPECT_EQ(*de->find("languages.name"), "Deutsch");
    EXPECT_EQ(*de->find("level1.hint"), "All's well that ends well");
    // own looks only at the table itself, which tells a text of its own from one that find took
    // from English.
    EXPECT_EQ(de->own("level1.hint"), nullptr);
    // Arabic reads English's text unchanged: only its own texts were rewritten.
    EXPECT_EQ(*locales.find("ar")->find("level1.hint"), "All's well that ends well");
    // A key that English lacks too gives a null pointer, so a caller has to check before reading
    // the text.
    EXPECT_EQ(de->find("no.such"), nullptr);
    EXPECT_EQ(locales.english().find("no.such"), nullptr);
}

TEST(Loading, SelectGivesEnglishForUnknownCodes) {
    const Locales locales = sample();
    EXPECT_EQ(locales.select("de").code(), "de");
    EXPECT_EQ(locales.select("none").code(), "en");
    // "he" is handled as a right-to-left language when its table is given, but here none is
    // loaded, so select gives English and find gives null.
    EXPECT_EQ(locales.select("he").code(), "en");
    EXPECT_EQ(locales.find("he"), nullptr);
}

TEST(Loading, ArabicTextsAreStoredInVisualOrderAndFormatWithArabicDigits) {
    const Locales locales = sample();
    const LocaleTable& ar = *locales.find("ar");
    EXPECT_EQ(*ar.own("languages.name"), reverse("العربية"));
    EXPECT_EQ(ar.formatKey("format.fraction", {12, 30}), "١٢/٣٠");
    // On loading, the words change places and the Arabic ones are reversed inside, but «$1» stays
    // whole, so the placeholder can still be filled. The argument goes in as it is given.
    EXPECT_EQ(ar.formatKey("level1.tutorial", {"H"}),
              reverse("للنصيحة") + " «H» " + reverse("اضغط"));
    // Through the fallback the Arabic format still turns the digits.
    EXPECT_EQ(ar.format("$1 (5)", {7}), "٧ (٥)");
    // German takes this template from English as well, and its digits stay Latin.
    EXPECT_EQ(locales.find("de")->formatKey("format.fraction", {12, 30}), "12/30");
}

TEST(Loading, HebrewTableIsRewrittenButKeepsLatinDigits) {
    const Locales locales =
        loadLocales({{"en", kEnglish}, {"he", "return {\n['a.b'] = \"שלום $1\",\n}"}});
    const LocaleTable& he = *locales.find("he");
    // A placeholder after a space does not stay whole: its "$" and its digit change places, so the
    // stored text holds "1 $" and no "$1" that could be filled. This is why the Arabic sample
    // writes «$1».
    EXPECT_EQ(*he.own("a.b"), "1 $" + reverse("שלום"));
    EXPECT_EQ(he.format("$1", {12}), "12");
}

TEST(Loading, MissingTemplateWithArgumentsIsAnError) {
    const Locales locales = sample();
    EXPECT_THROW(locales.english().formatKey("format.missing", {1}), GameError);
    // Without arguments a key that is not there gives an empty text instead of an error.
    EXPECT_EQ(locales.english().formatKey("format.missing", {}), "");
}

TEST(Loading, BrokenOrMissingTablesEndTheGame) {
    // Each case names a part of the message: "English" where that table is not given, else "lang."
    // and the code of the broken one. The broken texts are an unclosed string, a number in place
    // of a text, an entry without a key, and a file that holds no table.
    const std::pair<std::vector<std::pair<std::string, std::string>>, const char*> cases[] = {
        {{}, "English"},
        {{{"de", kGerman}}, "English"},
        {{{"en", kEnglish}, {"de", "return {\n['a.b'] = \"open\n}"}}, "lang.de"},
        {{{"en", kEnglish}, {"de", "return {\n['a.b'] = 3,\n}"}}, "lang.de"},
        {{{"en", kEnglish}, {"de", "return {\"x\"}"}}, "lang.de"},
        {{{"en", "return 5"}}, "lang.en"},
    };
    for (const auto& [files, fragment] : cases) {
        try {
            loadLocales(files);
            // Reached only when loadLocales returns without throwing. ADD_FAILURE notes it and
            // lets the remaining cases run.
            ADD_FAILURE() << "no error for " << fragment;
        } catch (const GameError& error) {
            EXPECT_NE(std::string(error.what()).find(fragment), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace marbellow
