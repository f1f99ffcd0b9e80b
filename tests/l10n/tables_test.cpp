// Checks over the shipped locale tables of data/lang/: keys, placeholders, file form and fonts.
#include "core/text/text.hpp"
#include "utils/pure/literal.hpp"
#include "utils/pure/utf8.hpp"

#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace marbellow {
namespace {

namespace fs = std::filesystem;

// The templates and their placeholders. Translators keep exactly these, in any order; every other
// text holds none. Arabic texts are stored through rtl, which keeps a placeholder whole only when
// its "$" begins the text or directly follows a character that is not whitespace, in a word
// without Arabic letters: write "«$1»", or a no-break space (U+00A0) before it, not a space.
const std::map<std::string, std::set<std::string>> kTemplates = {
    {"format.status", {"$1", "$2"}},      // a label, then its value
    {"format.fraction", {"$1", "$2"}},    // the part done, then the whole
    {"format.description", {"$1", "$2"}}, // a name, then a detail
    {"format.point", {"$1", "$2"}},       // the level number, then the level's caption
    {"units.minutes", {"$1"}},            // whole minutes played
    {"units.kilometers", {"$1"}},         // whole kilometres rolled
    {"units.outof", {"$1", "$2"}},        // a count, then its maximum
    {"level1.tutorial", {"$1"}},          // the name of the hint key, upper-cased
};

const std::vector<std::string> kShippedCodes = {"ar", "bg", "cz",    "da", "de", "en",
                                                "es", "fr", "hu",    "it", "ja", "ko",
                                                "nl", "pl", "pt_br", "ru", "sv", "uk"};

const char* const kFonts[] = {
    "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
};

// The source tree's tables: MARBELLOW_FIXTURES is <repo>/tests/fixtures.
fs::path langFolder() {
    const char* fixtures = std::getenv("MARBELLOW_FIXTURES");
    const fs::path tests = fixtures != nullptr ? fs::path(fixtures).parent_path()
                                               : fs::path(__FILE__).parent_path().parent_path();
    return tests.parent_path() / "data" / "lang";
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Shipped {
    std::vector<std::pair<std::string, std::string>> files; // code, text
    Locales locales;
};

std::vector<std::pair<std::string, std::string>> readFolder() {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& item : fs::directory_iterator(langFolder())) {
        if (item.path().extension() == ".ser") {
            files.emplace_back(item.path().stem().string(), readFile(item.path()));
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

const Shipped& shipped() {
    static const Shipped data = [] {
        auto files = readFolder();
        Locales locales = loadLocales(files);
        return Shipped{std::move(files), std::move(locales)};
    }();
    return data;
}

// The keys of a table file in the order its lines give them.
std::vector<std::string> keyOrder(const std::string& text) {
    static const std::regex entry(R"(^\['([^']+)'\] = ".*",$)");
    std::vector<std::string> keys;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (std::regex_match(line, match, entry)) {
            keys.push_back(match[1]);
        }
    }
    return keys;
}

std::multiset<std::string> placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\$[0-9]+)");
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder);
         it != std::sregex_iterator(); ++it) {
        found.insert(it->str());
    }
    return found;
}

TEST(LocaleData, EnglishHoldsExactlyTheKnownTemplates) {
    const LocaleTable& en = shipped().locales.english();
    for (const auto& [key, text] : en.texts()) {
        const auto found = placeholders(text);
        const auto known = kTemplates.find(key);
        const std::set<std::string> distinct(found.begin(), found.end());
        EXPECT_EQ(distinct, known == kTemplates.end() ? std::set<std::string>{} : known->second)
            << key;
    }
    for (const auto& [key, expected] : kTemplates) {
        EXPECT_NE(en.own(key), nullptr) << key;
    }
}

TEST(LocaleData, EveryTableHoldsEveryEnglishKeyInTheCommonForm) {
    const std::vector<std::string> englishOrder = keyOrder(readFile(langFolder() / "en.ser"));
    for (const auto& [code, text] : shipped().files) {
        const LocaleTable& table = *shipped().locales.find(code);
        std::vector<std::string> missing;
        for (const auto& [key, english] : shipped().locales.english().texts()) {
            const std::string* own = table.own(key);
            if (own == nullptr || own->empty()) {
                missing.push_back(key);
            }
        }
        std::sort(missing.begin(), missing.end());
        EXPECT_TRUE(missing.empty()) << code << " lacks " << missing.size() << " keys, first "
                                     << (missing.empty() ? "" : missing.front());
        for (const auto& [key, own] : table.texts()) {
            EXPECT_NE(shipped().locales.english().own(key), nullptr)
                << code << " holds a key English lacks: " << key;
        }
        EXPECT_TRUE(text.starts_with("return {\n")) << code;
        EXPECT_TRUE(text.ends_with("}\n")) << code;
        const std::vector<std::string> order = keyOrder(text);
        EXPECT_EQ(order.size(), table.texts().size())
            << code << ": every entry stands on a line of its own";
        std::vector<std::string> common;
        std::copy_if(englishOrder.begin(), englishOrder.end(), std::back_inserter(common),
                     [&](const std::string& key) { return table.own(key) != nullptr; });
        EXPECT_EQ(order, common) << code << " lists its keys out of the common order";
    }
}

TEST(LocaleData, TemplatesKeepTheirPlaceholders) {
    for (const auto& [code, text] : shipped().files) {
        const LocaleTable& table = *shipped().locales.find(code);
        for (const auto& [key, stored] : table.texts()) {
            const auto known = kTemplates.find(key);
            // The stored Arabic text has been through rtl already: its placeholders survived.
            const auto found = placeholders(stored);
            const std::set<std::string> distinct(found.begin(), found.end());
            EXPECT_EQ(distinct, known == kTemplates.end() ? std::set<std::string>{} : known->second)
                << code << " " << key << ": " << stored;
        }
    }
}

TEST(LocaleData, ArabicTemplatesSurviveRtl) {
    const std::string text = readFile(langFolder() / "ar.ser");
    if (text.empty()) {
        GTEST_SKIP() << "no Arabic table yet";
    }
    const literal::Parsed parsed = literal::parse(text, "lang.ar");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    const LocaleTable& ar = *shipped().locales.find("ar");
    for (const auto& [key, expected] : kTemplates) {
        const Value& written = parsed.value.asTable().get(key);
        ASSERT_TRUE(written.isString()) << key;
        EXPECT_EQ(placeholders(rtl(written.asString())), placeholders(written.asString()))
            << key << ": " << written.asString();
        // Filled in, no placeholder is left and every argument shows in Arabic-Indic digits.
        const std::string filled = ar.formatKey(key, {12, 30});
        EXPECT_TRUE(placeholders(filled).empty()) << key << ": " << filled;
        EXPECT_NE(filled.find("١٢"), std::string::npos) << key << ": " << filled;
    }
}

class Fonts {
  public:
    Fonts() {
        FT_Init_FreeType(&m_library);
        for (const char* path : kFonts) {
            FT_Face face = nullptr;
            if (FT_New_Face(m_library, path, 0, &face) == 0) {
                m_faces.push_back(face);
            }
        }
    }
    ~Fonts() { FT_Done_FreeType(m_library); }
    std::size_t count() const { return m_faces.size(); }
    bool covers(char32_t cp) const {
        return std::any_of(m_faces.begin(), m_faces.end(),
                           [cp](FT_Face face) { return FT_Get_Char_Index(face, cp) != 0; });
    }

  private:
    FT_Library m_library = nullptr;
    std::vector<FT_Face> m_faces;
};

TEST(LocaleData, EveryCharacterIsCoveredByTheFontChain) {
    const Fonts fonts;
    ASSERT_EQ(fonts.count(), std::size(kFonts)) << "run scripts/setup.sh for the Noto fonts";
    for (const auto& [code, text] : shipped().files) {
        std::set<char32_t> uncovered;
        for (const auto& [key, stored] : shipped().locales.find(code)->texts()) {
            for (std::size_t i = 0; i < stored.size();) {
                const utf8::Decoded c = utf8::decode(stored, i);
                ASSERT_NE(c.length, 0u) << code << " " << key << ": not UTF-8";
                if (c.codePoint >= 0x20 && !fonts.covers(c.codePoint)) {
                    uncovered.insert(c.codePoint);
                }
                i += c.length;
            }
        }
        std::ostringstream list;
        for (const char32_t cp : uncovered) {
            list << " U+" << std::hex << std::uppercase << static_cast<unsigned>(cp);
        }
        EXPECT_TRUE(uncovered.empty()) << code << " has characters no font draws:" << list.str();
    }
}

// Disabled until the translations are written: it fails, listing the codes still missing.
TEST(LocaleData, AllEighteenTablesAreShipped) {
    std::string missing;
    for (const std::string& code : kShippedCodes) {
        if (shipped().locales.find(code) == nullptr) {
            missing += " " + code;
        }
    }
    EXPECT_TRUE(missing.empty()) << "locale tables missing:" << missing;
}

} // namespace
} // namespace marbellow
