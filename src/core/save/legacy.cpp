/*
 * Looks for a save of an older release, newest first, and brings it to the field names of the
 * current record. The first table found ends the search: that of 1.1.0 is returned as it is, those
 * of 1.0.5 and 1.0.4 get three lists renamed, and earlier ones are rebuilt from their per-level
 * entries. Progress then merges the result into its defaults just as it does its own file.
 */
#include "core/save/legacy.hpp"

#include "core/save/progress.hpp"
#include "utils/avatar/portal.hpp"
#include "utils/host/app.hpp"
#include "utils/pure/log.hpp"

#include <algorithm>
#include <string>

namespace marbellow {

namespace {

// Lists converted from the old form have this many marks, whatever kLevelCount is; Progress
// ignores marks past kLevelCount and takes missing ones as unset.
constexpr int kOldLevelCount = 54;

// A missing table, a missing field and a value that is no number all count as 0, so a level
// without an entry adds a '0' mark and no distance or time.
double numberOf(const Table* table, std::string_view field) {
    if (!table) {
        return 0;
    }
    const double* value = table->get(field).number();
    return value ? *value : 0;
}

// Level 7 is looked up under the number 7 first and then under the text "7", as either kind of key
// is accepted.
const Table* levelEntry(const Table& old, int level) {
    if (const Table* entry = old.get(static_cast<double>(level)).tableOrNull()) {
        return entry;
    }
    return old.get(std::to_string(level)).tableOrNull();
}

// Releases 1.0.0 to 1.0.3 kept one entry per level and separate mini-game tables.
TablePtr convertOldForm(const Table& old) {
    auto record = Table::make();
    std::string completed, optimal, bonus;
    double distance = 0, elapsed = 0;
    for (int level = 1; level <= kOldLevelCount; ++level) {
        const Table* entry = levelEntry(old, level);
        completed += numberOf(entry, "completed") > 0 ? '1' : '0';
        optimal += numberOf(entry, "optimal") > 0 ? '1' : '0';
        bonus += numberOf(entry, "bonus") > 0 ? '1' : '0';
        distance += numberOf(entry, "distance");
        elapsed += numberOf(entry, "time");
    }
    // The totals count levels, not completions: entries with completed 2, 0 and 1 begin the list
    // with "101" and add 2 to the total, not 3.
    auto ones = [](const std::string& text) {
        return static_cast<double>(std::count(text.begin(), text.end(), '1'));
    };
    record->set("level_completed", completed);
    record->set("level_optimal", optimal);
    record->set("level_bonus", bonus);
    record->set("completed", ones(completed));
    record->set("optimal", ones(optimal));
    record->set("bonus", ones(bonus));
    record->set("distance", distance);
    record->set("elapsed", elapsed);

    struct Taken {
        const char* from;
        const char* to;
    };
    auto take = [&record](const Table* section, std::initializer_list<Taken> fields) {
        if (!section) {
            return;
        }
        for (const Taken& field : fields) {
            // Only numbers are taken over. A field left out here is absent from the result, and
            // Progress then keeps its default.
            const Value& value = section->get(field.from);
            if (value.isNumber()) {
                record->set(field.to, value);
            }
        }
    };
    take(old.get("ants").tableOrNull(), {{"completed", "antscompleted"},
                                         {"bestaccuracy", "antsaccuracy"},
                                         {"besttime", "antstime"},
                                         {"total", "antscleared"},
                                         {"time", "antselapsed"}});
    take(old.get("rain").tableOrNull(), {{"completed", "raincompleted"},
                                         {"moves", "rainmoves"},
                                         {"loss", "rainloss"},
                                         {"time", "rainelapsed"}});
    return record;
}

// Releases 1.0.4 and 1.0.5 named the level lists differently.
TablePtr renameLists(const Table& found) {
    auto record = Table::make();
    for (const auto& [key, value] : found.fields()) {
        record->setKey(key, value);
    }
    const std::pair<const char*, const char*> renames[] = {
        {"lvls", "level_completed"}, {"bons", "level_bonus"}, {"opts", "level_optimal"}};
    for (auto [from, to] : renames) {
        // The new name takes whatever the old one held, nil included. The value is read from the
        // source table, which stays unchanged.
        record->set(to, found.get(from));
        record->set(from, Value());
    }
    return record;
}

} // namespace

const Value& LegacyImport::result() {
    // A search that finds nothing stores false, which also fills the optional, so the files are
    // not searched again.
    if (!m_result) {
        m_result = search();
    }
    return *m_result;
}

Value LegacyImport::search() {
    auto found = [this](const std::string& path) {
        Value value = m_app.load(path);
        if (value.isTable()) {
            log("legacy import:", path);
        }
        return value;
    };

    // Release 1.1.0 named the per-user file after the raw id; an id that is no safe file name
    // cannot be looked up that way.
    std::string id = m_portal.getUser().id;
    std::string current = "/1.1.0/progress.ser";
    if (isFileSafeId(id)) {
        std::string named = "/1.1.0/" + id + ".ser";
        // The user's own file goes before the shared one. If it exists but does not load as a
        // table, the search moves on to 1.0.5 without trying the shared file.
        if (m_app.exists(named)) {
            current = named;
        }
    } else if (!id.empty()) {
        log("legacy import: skipping the user file, the user id is not a safe file name");
    }
    if (Value v = found(current); v.isTable()) {
        return v;
    }
    for (const char* release : {"1.0.5", "1.0.4"}) {
        if (Value v = found("/" + std::string(release) + "/progress.ser"); v.isTable()) {
            return Value(renameLists(v.asTable()));
        }
    }
    for (int n = 3; n >= 1; --n) {
        if (Value v = found("/1.0." + std::to_string(n) + "/progress.ser"); v.isTable()) {
            return Value(convertOldForm(v.asTable()));
        }
    }
    // The first slot file that exists decides: if it has no table under "mrb", the result is false
    // and later slots are not looked at.
    for (int slot = 1; slot <= 3; ++slot) {
        std::string path = "/1.0.0/slot" + std::to_string(slot) + ".sav";
        if (!m_app.exists(path)) {
            continue;
        }
        Value v = m_app.load(path);
        const Table* table = v.tableOrNull();
        const Table* old = table ? table->get("mrb").tableOrNull() : nullptr;
        if (!old) {
            return Value(false);
        }
        log("legacy import:", path);
        return Value(convertOldForm(*old));
    }
    return Value(false);
}

} // namespace marbellow
