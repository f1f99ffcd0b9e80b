// Arabic shaping, and the shaped Arabic table the data step puts into the data tree.
#include "core/text/rtl.hpp"
#include "core/text/shape.hpp"
#include "utils/pure/literal.hpp"
#include "utils/pure/utf8.hpp"

#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace marbellow {
namespace {

namespace fs = std::filesystem;

// The result stays in reading order, and only the code points change: each letter is replaced by
// the isolated, initial, medial or final form its neighbours call for. The first word becomes
// U+FE91, U+FEF4, U+FE96, an initial, a medial and a final form. Lam and alef merge into a single
// character, so a text can get shorter, and a mark between them ends up behind the pair.
TEST(Shape, JoiningFormsOfWords) {
    const std::pair<std::string, std::string> cases[] = {
        // beh yeh teh: all dual-joining
        {"بيت", "\uFE91\uFEF4\uFE96"},
        // dal and reh join only the letter before them, so the word breaks after each
        {"مدرسة", "\uFEE3\uFEAA\uFEAD\uFEB3\uFE94"},
        // hamza joins nothing
        {"سماء", "\uFEB3\uFEE4\uFE8E\uFE80"},
        // lam-alef: isolated, final, and the letter after it starts afresh
        {"لا", "\uFEFB"},
        {"كلا", "\uFEDB\uFEFC"},
        {"سلام", "\uFEB3\uFEFC\uFEE1"},
        {"الآن", "\uFE8D\uFEF5\uFEE5"},
        {"أإ لإ لأ", "\uFE83\uFE87 \uFEF9 \uFEF7"},
        // alef maksura has no initial or medial form here: it ends the join
        {"على", "\uFECB\uFEE0\uFEF0"},
        {"ىب", "\uFEEF\uFE8F"},
        // marks are skipped over, also between lam and alef
        {"بَيت", "\uFE91\u064E\uFEF4\uFE96"},
        {"لّا", "\uFEFB\u0651"},
        // tatweel makes its neighbours join it
        {"بـب", "\uFE91\u0640\uFE90"},
        // placeholders, digits, Latin letters, spaces and punctuation break the join
        {"من $1: كل", "\uFEE3\uFEE6 $1: \uFEDB\uFEDE"},
        {"$1كتب.", "$1\uFEDB\uFE98\uFE90."},
        {"«$1»بب", "«$1»\uFE91\uFE90"},
        {"ب1ب", "\uFE8F1\uFE8F"},
        {"بMarbellowب", "\uFE8FMarbellow\uFE8F"},
        {"بب، بب؟", "\uFE91\uFE90، \uFE91\uFE90؟"},
        // everything else stays as it is, bytes that start no character included
        {"Hello $1, Grüße 中\xff", "Hello $1, Grüße 中\xff"},
        {"ب\xffب", "\uFE8F\xff\uFE8F"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(shapeArabic(text), expected) << text;
    }
}

TEST(Shape, TheTableRowsAreSortedAndHoldTheFormsTheirJoiningNeeds) {
    // Strictly rising bases also mean that no letter has two rows. Starting at 1 leaves each row
    // one before it to compare with.
    for (std::size_t i = 1; i < arabic::kLetters.size(); ++i) {
        EXPECT_LT(static_cast<unsigned>(arabic::kLetters[i - 1].base),
                  static_cast<unsigned>(arabic::kLetters[i].base));
    }
    // Zero stands for a form the letter does not have. A Dual letter needs all four forms and a
    // Right one only the isolated and final. A Causing row, which joins its neighbours but keeps
    // its own shape, has none, and any other kind has just the isolated form.
    for (const arabic::Letter& letter : arabic::kLetters) {
        const auto base = static_cast<unsigned>(letter.base);
        const bool shaped = letter.joining != arabic::Joining::Causing;
        const bool dual = letter.joining == arabic::Joining::Dual;
        const bool right = dual || letter.joining == arabic::Joining::Right;
        EXPECT_EQ(letter.isolated != 0, shaped) << std::hex << base;
        EXPECT_EQ(letter.final != 0, right) << std::hex << base;
        EXPECT_EQ(letter.initial != 0, dual) << std::hex << base;
        EXPECT_EQ(letter.medial != 0, dual) << std::hex << base;
    }
}

// The source tree's tables (MARBELLOW_FIXTURES is <repo>/tests/fixtures) and the data tree's.
fs::path sourceLang() {
    // The variable must not end in a slash, since parent_path would then take off only the slash
    // and stay in the fixtures folder. Without the variable, two steps up from this source file
    // lead to the same tests folder.
    const char* fixtures = std::getenv("MARBELLOW_FIXTURES");
    const fs::path tests = fixtures != nullptr ? fs::path(fixtures).parent_path()
                                               : fs::path(__FILE__).parent_path().parent_path();
    return tests.parent_path() / "data" / "lang";
}

fs::path shippedLang() {
    const char* data = std::getenv("MARBELLOW_DATA");
    // The default is relative, so without MARBELLOW_DATA the tests have to run from the folder
    // that holds build.
    return fs::path(data != nullptr ? data : "build/data") / "lang";
}

std::string readFile(const fs::path& path) {
    // Binary mode keeps every byte as it is on disk, which the comparison of copied tables relies
    // on. A file that cannot be opened gives an empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const Table& parseTable(const std::string& text, const std::string& chunk) {
    static std::vector<Value> kept; // the parsed tables live for the whole run
    const literal::Parsed parsed = literal::parse(text, chunk);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    // A text that does not parse, or that holds no table, is replaced by an empty table, so
    // callers get a valid reference in any case.
    kept.push_back(parsed.ok() && parsed.value.isTable() ? parsed.value : Value(Table::make()));
    return kept.back().asTable();
}

const Table& sourceArabic() {
    // Parsed once, on first use. A parse error is therefore reported only in the test that asks
    // for the table first.
    static const Table& table = parseTable(readFile(sourceLang() / "ar.ser"), "source ar");
    return table;
}

const Table& shippedArabic() {
    static const Table& table = parseTable(readFile(shippedLang() / "ar.ser"), "shipped ar");
    return table;
}

TEST(ShippedArabic, HoldsTheShapedSourceInTheSourceForm) {
    const std::string text = readFile(shippedLang() / "ar.ser");
    ASSERT_FALSE(text.empty()) << "no " << shippedLang() / "ar.ser";
    const auto& source = sourceArabic().fields();
    const auto& shipped = shippedArabic().fields();
    // This has to stop the test when it does not hold, because the loop below reads both lists
    // with the same index.
    ASSERT_EQ(shipped.size(), source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
        // Entries are compared by position, so the order of the keys must be kept as well as the
        // keys themselves.
        EXPECT_EQ(shipped[i].first, source[i].first);
        EXPECT_EQ(shipped[i].second.asString(), shapeArabic(source[i].second.asString()))
            << std::get<std::string>(source[i].first);
    }
    // Not one base letter is left, and the lines keep the form of the source tables.
    const std::regex entry(R"(^\['[^']+'\] = ".*",$)");
    // The file is read again line by line, because its form, with one quoted key and one text to a
    // line, can no longer be seen in the parsed table.
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "return {");
    std::size_t entries = 0;
    while (std::getline(lines, line) && line != "}") {
        EXPECT_TRUE(std::regex_match(line, entry)) << line;
        ++entries;
        for (std::size_t i = 0; i < line.size();) {
            const utf8::Decoded c = utf8::decode(line, i);
            // A length of 0 marks bytes that are no character. Going on would leave i where it is
            // and the loop would not end, so the test stops here.
            ASSERT_NE(c.length, 0u) << line;
            // Shaped letters lie in the presentation forms, well above this range. The range also
            // takes in tatweel, U+0640, which shapeArabic leaves as it is, so the source texts
            // have to do without it.
            EXPECT_FALSE(c.codePoint >= 0x0621 && c.codePoint <= 0x064A) << line;
            i += c.length;
        }
    }
    // Equal counts show that no entry was lost, added or split over several lines.
    EXPECT_EQ(entries, source.size());
    EXPECT_TRUE(text.ends_with("}\n"));
}

TEST(ShippedArabic, OtherTablesAreCopiedAsTheyAre) {
    // The walk goes over the source folder, so a table that was not copied reads as empty and
    // differs from its source. A file found only in the data tree is not looked at.
    for (const auto& item : fs::directory_iterator(sourceLang())) {
        if (item.path().extension() == ".ser" && item.path().filename() != "ar.ser") {
            EXPECT_EQ(readFile(shippedLang() / item.path().filename()), readFile(item.path()))
                << item.path().filename();
        }
    }
}

TEST(ShippedArabic, EveryShapedCharacterIsInTheArabicFont) {
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face = nullptr;
    const char* font = "/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf";
    ASSERT_EQ(FT_New_Face(library, font, 0, &face), 0) << "run scripts/setup.sh for the Noto fonts";
    std::set<char32_t> shaped, uncovered;
    for (const auto& [key, value] : shippedArabic().fields()) {
        const std::string& text = value.asString();
        for (std::size_t i = 0; i < text.size();) {
            const utf8::Decoded c = utf8::decode(text, i);
            ASSERT_NE(c.length, 0u);
            // Only Arabic characters are looked up, so Latin letters, digits and common
            // punctuation need no glyph in this font.
            if (isarabic(text.substr(i, c.length))) {
                shaped.insert(c.codePoint);
                // FreeType gives index 0 for a character the font has no glyph for. Such
                // characters are gathered first, so that one message can list them all.
                if (FT_Get_Char_Index(face, c.codePoint) == 0) {
                    uncovered.insert(c.codePoint);
                }
            }
            i += c.length;
        }
    }
    // This also frees the face opened from the library, so it must come after the last glyph
    // lookup.
    FT_Done_FreeType(library);
    // With an empty table nothing would be uncovered either, and the check below would pass
    // without having looked at a single character.
    EXPECT_GT(shaped.size(), 100u) << "the table uses the forms of most letters";
    std::ostringstream list;
    for (const char32_t cp : uncovered) {
        list << " U+" << std::hex << std::uppercase << static_cast<unsigned>(cp);
    }
    EXPECT_TRUE(uncovered.empty()) << "not in " << font << ":" << list.str();
}

TEST(ShippedArabic, PlaceholdersSurviveRtlAfterShaping) {
    static const std::regex placeholder(R"(\$[0-9]+)");
    // A multiset counts repeats, so a text that uses "$1" twice has to keep both. Positions are
    // left out, since rtl moves the words around.
    const auto placeholders = [](const std::string& text) {
        std::multiset<std::string> found;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder);
             it != std::sregex_iterator(); ++it) {
            found.insert(it->str());
        }
        return found;
    };
    std::size_t templates = 0;
    for (const auto& [key, value] : shippedArabic().fields()) {
        const std::string& source = sourceArabic().own(std::get<std::string>(key)).asString();
        // The source text decides what counts as a template, so a placeholder lost in shaping is
        // still noticed.
        if (placeholders(source).empty()) {
            continue;
        }
        ++templates;
        // The shaped text is put into visual order here just as on loading. A "$1" written after a
        // space would come out as "1 $" and be absent from the set found in the result.
        const std::string visual = rtl(value.asString());
        EXPECT_EQ(placeholders(visual), placeholders(source))
            << std::get<std::string>(key) << ": " << visual;
    }
    // Makes sure that at least one template was compared, as the loop skips all other texts.
    EXPECT_GT(templates, 0u);
}

} // namespace
} // namespace marbellow
