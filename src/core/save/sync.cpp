/*
 * Brings the derived fields of the progress record up to date in place: the level counts first,
 * then the statistics shared with the store, then the achievement flags. The order matters,
 * because the rules at the end read the values that the earlier steps have just written. Without a
 * connected portal whose statistics are ready, the store step is skipped, while counts and rules
 * still run.
 */
#include "core/save/progress.hpp"
#include "defs/achievements.hpp"
#include "defs/stats.hpp"
#include "utils/avatar/portal.hpp"
#include "utils/pure/log.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace marbellow {

namespace {

// Only the numbered levels are looked up in a table, so scene titles in the same list do not
// count. In a text, "1101" counts as 3; any other kind of value gives 0.
double countFlags(const Value& list) {
    double count = 0;
    if (const Table* flags = list.tableOrNull()) {
        for (int i = 1; i <= kLevelCount; ++i) {
            count += truthy(flags->get(static_cast<double>(i))) ? 1 : 0;
        }
    } else if (const std::string* text = list.string()) {
        for (std::size_t i = 0; i < text->size() && i < kLevelCount; ++i) {
            count += (*text)[i] == '1' ? 1 : 0;
        }
    }
    return count;
}

// Store statistics are 32-bit whole numbers: larger values are clamped before they are sent.
constexpr double kStoreMin = -2147483648.0;
constexpr double kStoreMax = 2147483647.0;

// A value as a number: a number, a text holding one, otherwise 0; not-finite values count as 0.
double storeNumber(const Value& value) {
    double number = 0;
    if (const double* held = value.number()) {
        number = *held;
    } else if (const std::string* text = value.string()) {
        auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), number);
        // The whole text must be a number: "12a" parses as 12 but leaves a rest, so it is put back
        // to 0.
        if (ec != std::errc() || end != text->data() + text->size()) {
            number = 0;
        }
    }
    // A text such as "inf" or "nan" parses without error and is caught here.
    return std::isfinite(number) ? number : 0;
}

} // namespace

void Progress::sync() {
    Table& record = *data;
    record.set("completed", countFlags(record.get("level_completed")));
    record.set("optimal", countFlags(record.get("level_optimal")));
    record.set("bonus", countFlags(record.get("level_bonus")));

    if (m_portal.isConnected() && m_portal.areStatsReady()) {
        log("syncing stats");
        for (std::string_view name : kSentStatistics) {
            double local = storeNumber(record.get(name));
            // The larger side wins, so neither copy goes down: 12 here and 30 in the store make
            // both 30.
            double merged = std::max(local, storeNumber(m_portal.getStat("int", name)));
            m_portal.setStat("int", name,
                             Value(std::floor(std::clamp(merged, kStoreMin, kStoreMax))));
            // The record keeps the value without clamping or rounding: 2.5 is sent as 2 and stays
            // 2.5 here.
            record.set(name, merged);
        }
        for (std::string_view flag : kSentAchievements) {
            if (isTrue(record.get(flag))) {
                m_portal.setStat("bool", flag, Value(true));
            }
        }
        m_portal.saveStats();
    }

    for (const AchievementRule& rule : kAchievements) {
        if (rule.statistic.empty()) {
            continue;
        }
        // A missing field or one that is not a number leaves the flag as it was; nothing here
        // clears a flag.
        const double* value = record.get(rule.statistic).number();
        if (value && *value >= rule.threshold) {
            record.set(rule.flag, true);
        }
    }
}

} // namespace marbellow
