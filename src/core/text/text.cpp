/*
 * Loads the locale files into tables and answers lookups with English as the fallback.
 * `loadLocales` parses each file, links the other tables to English, marks the Arabic one for its
 * own digits and rewrites the right-to-left texts, then hands everything to `Locales`. After that
 * the tables are reached only as const, so each of these steps has to be finished before the
 * hand-over.
 */
#include "core/text/text.hpp"

#include "utils/pure/error.hpp"
#include "utils/pure/literal.hpp"

namespace marbellow {

namespace {

// The codes whose texts are stored in visual order for the left-to-right renderer.
constexpr std::string_view kRightToLeft[] = {"ar", "he"};

// A parse error or a single entry that is not a text rejects the whole file, and the error carries
// the chunk name, such as "lang.en".
LocaleTexts readTable(const std::string& code, const std::string& text) {
    const std::string chunk = "lang." + code;
    const literal::Parsed parsed = literal::parse(text, chunk);
    if (!parsed.ok()) {
        throw GameError(parsed.error);
    }
    const Table* table = parsed.value.tableOrNull();
    if (table == nullptr || table->size() != 0) {
        throw GameError(chunk + ": not a table of locale texts");
    }
    LocaleTexts texts;
    for (const auto& [key, value] : table->fields()) {
        const auto* name = std::get_if<std::string>(&key);
        if (name == nullptr || !value.isString()) {
            throw GameError(chunk + ": every entry must map a key to a text");
        }
        texts.emplace(*name, value.asString());
    }
    return texts;
}

} // namespace

LocaleTable::LocaleTable(std::string code, LocaleTexts texts)
    : m_code(std::move(code)), m_texts(std::move(texts)) {}

// The map's hash and comparison accept a `string_view`, so the lookup builds no temporary string.
const std::string* LocaleTable::own(std::string_view key) const {
    const auto it = m_texts.find(key);
    return it == m_texts.end() ? nullptr : &it->second;
}

// An empty text of its own still counts as found; only an absent key goes to the fallback. The
// fallback is asked through `own`, so the search goes one table deep.
const std::string* LocaleTable::find(std::string_view key) const {
    const std::string* text = own(key);
    return text == nullptr && m_fallback != nullptr ? m_fallback->own(key) : text;
}

std::string LocaleTable::format(std::string_view templ,
                                std::initializer_list<FormatArg> args) const {
    // The qualified name is needed, as a plain `format` here would mean this member.
    std::string text = marbellow::format(templ, args);
    // This runs on the finished text, so digits from the template and from text arguments change
    // as well as numbers.
    return m_arabicDigits ? arabicDigits(text) : text;
}

std::string LocaleTable::formatKey(std::string_view key,
                                   std::initializer_list<FormatArg> args) const {
    const std::string* templ = find(key);
    // Without a template the arguments would vanish silently, so that case raises an error.
    if (templ == nullptr && args.size() != 0) {
        throw GameError("missing locale template: " + std::string(key));
    }
    return format(templ == nullptr ? std::string_view() : *templ, args);
}

// Only the owning pointers move into the new map. The tables keep their addresses, so the fallback
// links made earlier and `m_english` stay valid.
Locales::Locales(std::map<std::string, std::unique_ptr<LocaleTable>> tables) {
    for (auto& [code, table] : tables) {
        m_tables.emplace(code, std::move(table));
    }
    const auto en = m_tables.find("en");
    if (en == m_tables.end()) {
        throw GameError("no English locale table (lang/en)");
    }
    m_english = en->second.get();
}

const LocaleTable* Locales::find(std::string_view code) const {
    const auto it = m_tables.find(code);
    return it == m_tables.end() ? nullptr : it->second.get();
}

// Never fails, because the constructor refuses to build an object without English.
const LocaleTable& Locales::select(std::string_view code) const {
    const LocaleTable* table = find(code);
    return table == nullptr ? *m_english : *table;
}

std::vector<std::string> Locales::codes() const {
    std::vector<std::string> codes;
    for (const auto& [code, table] : m_tables) {
        codes.push_back(code);
    }
    return codes;
}

Locales loadLocales(const std::vector<std::pair<std::string, std::string>>& files) {
    std::map<std::string, std::unique_ptr<LocaleTable>> tables;
    for (const auto& [code, text] : files) {
        // When a code occurs twice, the later file replaces the earlier table. No fallback link
        // exists yet that could be left pointing at the old one.
        tables[code] = std::make_unique<LocaleTable>(code, readTable(code, text));
    }
    const auto en = tables.find("en");
    // May be null here; the `Locales` constructor at the end raises the error for it.
    const LocaleTable* english = en == tables.end() ? nullptr : en->second.get();
    for (auto& [code, table] : tables) {
        // English must not fall back to itself, so it keeps a null fallback.
        if (table.get() != english) {
            table->m_fallback = english;
        }
    }
    if (const auto ar = tables.find("ar"); ar != tables.end()) {
        ar->second->m_arabicDigits = true;
    }
    for (const std::string_view code : kRightToLeft) {
        if (const auto it = tables.find(std::string(code)); it != tables.end()) {
            // Only the table's own texts are rewritten, once, and later lookups return them in
            // visual order.
            for (auto& [key, text] : it->second->m_texts) {
                text = rtl(text);
            }
        }
    }
    return Locales(std::move(tables));
}

} // namespace marbellow
