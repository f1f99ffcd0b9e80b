/*
 * Moves the player's progress between a file and a table whose default fields serve as the schema:
 * a stored field is taken over only if the table has it already and the types fit. The level lists
 * have two forms, text of '0' and '1' in the file and a table of flags in memory; load converts
 * one way and save the other. A file that exists but does not load as a table is noted by load and
 * copied aside by the next save, before the new contents replace it.
 */
#include "core/save/progress.hpp"

#include "core/save/legacy.hpp"
#include "defs/achievements.hpp"
#include "defs/env.hpp"
#include "defs/options.hpp"
#include "defs/stats.hpp"
#include "platform/clock.hpp"
#include "platform/fs.hpp"
#include "utils/host/app.hpp"
#include "utils/pure/literal.hpp"
#include "utils/pure/log.hpp"
#include "utils/pure/profile.hpp"

#include <cmath>
#include <cstdio>

namespace marbellow {

namespace {

constexpr std::string_view kLists[] = {"level_completed", "level_optimal", "level_bonus"};

bool isList(std::string_view field) {
    for (std::string_view list : kLists) {
        if (list == field) {
            return true;
        }
    }
    return false;
}

// Nil and tables match nothing, not even each other, so a field absent from the file fails this
// test and keeps its default.
bool sameType(const Value& a, const Value& b) {
    return (a.isNumber() && b.isNumber()) || (a.isBool() && b.isBool()) ||
           (a.isString() && b.isString());
}

std::string timestamp(const platform::LocalTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return text;
}

// A key that is not text gives an empty name, which callers treat as no field. The view points
// into the key and is valid only as long as the key is.
std::string_view fieldName(const Key& key) {
    auto text = std::get_if<std::string>(&key);
    return text ? std::string_view(*text) : std::string_view();
}

} // namespace

Progress::Progress(App& app, avatar::Portal& portal, LegacyImport& legacy, TablePtr record)
    : data(std::move(record)), m_app(app), m_portal(portal), m_legacy(legacy) {}

// A new field must be given a default here, or load will pass over it in the file.
TablePtr Progress::defaults() {
    auto record = Table::make();
    for (std::string_view statistic : kStatistics) {
        record->set(statistic, 0);
    }
    for (const AchievementRule& rule : kAchievements) {
        record->set(rule.flag, false);
    }
    for (std::string_view list : kLists) {
        record->set(list, std::string(kLevelCount, '0'));
    }
    record->set("created", "0000-00-00T00:00:00");
    record->set("modified", "0000-00-00T00:00:00");
    record->set("hints", true);
    record->set("user", "PLAYER");
    return record;
}

// The result has exactly kLevelCount characters for either form of list. Text is cut or padded and
// any character but '1' becomes '0', so "1x01" turns into "1001" followed by zeros; a value that
// is neither text nor a table gives zeros throughout.
std::string Progress::listText(const Value& list) {
    if (const std::string* text = list.string()) {
        std::string padded = text->substr(0, kLevelCount);
        for (char& c : padded) {
            c = c == '1' ? '1' : '0';
        }
        padded.resize(kLevelCount, '0');
        return padded;
    }
    std::string text(kLevelCount, '0');
    if (const Table* flags = list.tableOrNull()) {
        for (int i = 1; i <= kLevelCount; ++i) {
            if (truthy(flags->get(static_cast<double>(i)))) {
                text[static_cast<std::size_t>(i - 1)] = '1';
            }
        }
    }
    return text;
}

// Keys count from 1 and only set levels get one: "0101" gives keys 2 and 4.
TablePtr Progress::listFlags(std::string_view text) {
    auto flags = Table::make();
    for (std::size_t i = 0; i < text.size() && i < kLevelCount; ++i) {
        if (text[i] == '1') {
            flags->set(static_cast<double>(i + 1), true);
        }
    }
    return flags;
}

void Progress::importRecord() {
    MARBELLOW_PROFILE();
    load(*data);
}

bool Progress::exportRecord() {
    return save(*data);
}

void Progress::load(Table& record) {
    const std::string& path = m_app.env.progress;
    log("loading progress:", path);
    Value loaded = m_app.load(path);
    if (!loaded.isTable()) {
        // Tells a file that is there but unusable from one that is simply missing; only the former
        // has to be kept.
        m_malformedFile = m_app.exists(path);
        log("checking for legacy progress");
        loaded = m_legacy.result();
    }
    if (const Table* table = loaded.tableOrNull()) {
        if (m_app.op.devmode) {
            log("checking progress file");
            for (const auto& [key, value] : table->fields()) {
                std::string_view name = fieldName(key);
                const Value& mine = record.get(name);
                if (mine.isNil()) {
                    log("unused field:", name);
                } else if (!sameType(mine, value) && !(isList(name) && value.isString())) {
                    log("mismatched field:", name);
                }
            }
        }
        for (const auto& [key, mine] : record.fields()) {
            std::string_view name = fieldName(key);
            const Value& stored = table->get(name);
            // Only the key being visited is set, so the table gains no keys during the walk. The
            // list test matters when loading again: the list in memory is then a flags table,
            // while the file holds text.
            if (sameType(mine, stored) || (isList(name) && stored.isString())) {
                record.set(name, stored);
            }
        }
    }
    // Runs even when nothing was loaded, since the default lists are text too.
    for (std::string_view list : kLists) {
        if (const std::string* text = record.get(list).string()) {
            record.set(list, listFlags(*text));
        }
    }
}

void Progress::keepMalformedFile() {
    const std::string& path = m_app.env.progress;
    // Limited like any read of the record, so a huge file is not copied through memory.
    auto [text, failure] = m_app.fs.readFile(path, literal::kMaxSize);
    // Cleared before the outcome is known, so one load leads to one attempt at keeping the file,
    // even if that fails.
    m_malformedFile = false;
    if (!text) {
        if (!failure.empty()) {
            log("cannot keep unreadable progress:", failure);
        }
        return;
    }
    std::string aside = path + ".malformed";
    // The first free name is used: ".malformed", then ".malformed2", ".malformed3" and so on, so
    // earlier copies are not overwritten.
    for (int n = 2; m_app.exists(aside); ++n) {
        aside = path + ".malformed" + std::to_string(n);
    }
    if (m_app.save(aside, *text)) {
        log("kept unreadable progress as:", aside);
    }
}

bool Progress::save(Table& record) {
    const std::string& path = m_app.env.progress;
    log("saving progress:", path);
    std::string now = timestamp(m_app.clock.localTime());
    record.set("modified", now);
    if (!m_app.exists(path)) {
        record.set("created", now);
    }
    // Must come before the write below, which goes to the same path.
    if (m_malformedFile) {
        keepMalformedFile();
    }
    std::vector<std::pair<std::string, Value>> entries;
    entries.reserve(record.fields().size());
    for (const auto& [key, value] : record.fields()) {
        std::string_view name = fieldName(key);
        if (name.empty()) {
            continue;
        }
        // The text goes into the output only; the record keeps its flags table for the running
        // game.
        if (isList(name)) {
            entries.emplace_back(std::string(name), Value(listText(value)));
        } else if (value.isNumber() && !std::isfinite(value.asNumber())) {
            log("progress field not finite:", name, "is written as 0");
            entries.emplace_back(std::string(name), Value(0));
        } else if (value.isBool() || value.isNumber() || value.isString()) {
            entries.emplace_back(std::string(name), value);
        }
    }
    // The text is composed before the call, so later changes to the record do not enter this
    // write. A failure reported through the callback is only logged.
    return m_app.saveLater(path, literal::writeRecord(entries),
                           [] { log("saving progress failed"); });
}

bool isFileSafeId(std::string_view id) {
    // Dots and slashes are refused along with other punctuation, so an accepted id cannot form a
    // path into another folder.
    bool safe = !id.empty() && id.size() <= 64;
    for (char c : id) {
        safe = safe && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-');
    }
    return safe;
}

std::string fileSafeId(std::string_view id) {
    if (isFileSafeId(id)) {
        return std::string(id);
    }
    // FNV-1a: the same id always names the same file, on every system.
    std::uint64_t hash = 14695981039346656037ull;
    // Going through unsigned char keeps bytes above 127 from being sign-extended, and the product
    // wraps modulo 2^64 as the hash requires.
    for (unsigned char c : id) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    char text[24];
    // "id-" and 16 zero-padded hex digits make 19 characters, which fit the buffer with their
    // terminator.
    std::snprintf(text, sizeof text, "id-%016llx", static_cast<unsigned long long>(hash));
    return text;
}

} // namespace marbellow
