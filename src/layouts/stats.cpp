/*
 * Formats the player's totals as a flat list of label and value texts. statsList reads the numbers
 * from the progress record through statistic and takes the targets from the achievement rules
 * through threshold, so a changed rule also changes the displayed target.
 */
#include "layouts/stats.hpp"

#include "core/text/text.hpp"
#include "defs/achievements.hpp"
#include "utils/pure/error.hpp"
#include "utils/pure/value.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace marbellow {

namespace {

// A total that was not recorded yet shows as 0.
double statistic(const Table& record, std::string_view name) {
    const double* value = record.get(name).number();
    return value ? *value : 0;
}

double threshold(std::string_view flag) {
    auto rule = std::find_if(kAchievements.begin(), kAchievements.end(),
                             [flag](const AchievementRule& r) { return r.flag == flag; });
    // The flags come from the literals in statsList, so this throws when a rule is renamed there
    // but not here.
    if (rule == kAchievements.end()) {
        throw GameError("unknown achievement: " + std::string(flag));
    }
    return rule->threshold;
}

} // namespace

std::vector<std::string> statsList(const LocaleTable& lang, const Table& record) {
    auto label = [&lang](std::string_view key) { return lang.formatKey(key, {}); };
    auto outOf = [&lang, &record](std::string_view name, std::string_view flag) {
        return lang.formatKey("units.outof", {statistic(record, name), threshold(flag)});
    };
    auto achieved =
        std::count_if(kAchievements.begin(), kAchievements.end(),
                      [&record](const AchievementRule& r) { return isTrue(record.get(r.flag)); });
    // Labels and values must stay in pairs. Minutes round up and kilometres round down: 61 seconds
    // show as 2 minutes, 1999 metres as 1 kilometre.
    return {
        label("stats.elapsed"),
        lang.formatKey("units.minutes", {std::ceil(statistic(record, "elapsed") / 60)}),
        label("stats.distance"),
        lang.formatKey("units.kilometers", {std::floor(statistic(record, "distance") / 1000)}),
        label("stats.completed"),
        outOf("completed", "complete_achievement"),
        label("stats.optimal"),
        outOf("optimal", "master_achievement"),
        label("stats.bonus"),
        outOf("bonus", "bonus_achievement"),
        label("achievements.title"),
        lang.formatKey("units.outof", {static_cast<long>(achieved), kAchievements.size()}),
    };
}

} // namespace marbellow
