#pragma once

#include "core/text/format.hpp"
#include "core/text/rtl.hpp"
#include "core/text/upper.hpp"

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace marbellow {

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using LocaleTexts = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;

class Locales;

// One language: locale key to UTF-8 text. Every table but English falls back to English for a
// key it lacks; English has no fallback.
class LocaleTable {
  public:
    LocaleTable(std::string code, LocaleTexts texts);

    const std::string& code() const { return m_code; }

    // The table's own text for the key, else English's, else nullptr.
    const std::string* find(std::string_view key) const;
    // The table's own text only, without the fallback.
    const std::string* own(std::string_view key) const;
    const LocaleTexts& texts() const { return m_texts; }

    // `format` of this table: the Arabic table writes every digit of the result in Arabic-Indic
    // digits.
    std::string format(std::string_view templ, std::initializer_list<FormatArg> args) const;
    // `format` of the key's text; raises GameError when no table holds the key and there are
    // arguments to insert (an absent key without arguments gives the empty text).
    std::string formatKey(std::string_view key, std::initializer_list<FormatArg> args) const;

  private:
    friend Locales loadLocales(const std::vector<std::pair<std::string, std::string>>& files);

    std::string m_code;
    LocaleTexts m_texts;
    const LocaleTable* m_fallback = nullptr;
    bool m_arabicDigits = false;
};

// Every loaded table by locale code; English is always present. Tables stay put for the whole
// run, so pointers to them stay valid while the Locales object lives (moves included).
class Locales {
  public:
    // The table of the code, or nullptr.
    const LocaleTable* find(std::string_view code) const;
    const LocaleTable& english() const { return *m_english; }
    // The table of the code, or English when no table has that code ("none" included).
    const LocaleTable& select(std::string_view code) const;
    // The locale codes in sorted order.
    std::vector<std::string> codes() const;

  private:
    friend Locales loadLocales(const std::vector<std::pair<std::string, std::string>>& files);
    explicit Locales(std::map<std::string, std::unique_ptr<LocaleTable>> tables);

    std::map<std::string, std::unique_ptr<LocaleTable>, std::less<>> m_tables;
    const LocaleTable* m_english = nullptr;
};

// Builds the tables from the files of "lang/": each pair is a locale code (the file's name without
// its extension) and the file's text. A file that does not read as a table of texts, and a missing
// English table, raise GameError. The Arabic table (and a Hebrew one, "he") has its own texts
// rewritten by `rtl`; texts it reaches through the fallback stay as English has them.
Locales loadLocales(const std::vector<std::pair<std::string, std::string>>& files);

} // namespace marbellow
