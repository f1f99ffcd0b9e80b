/*
 * Builds the achievements page by joining a fixed tile order, the rules and the player's record.
 * Each tile gets a progress p out of a goal q, taken from a statistic where the rule names one and
 * from the stored flag otherwise. A tile with p below q is locked and its text shows the progress.
 */
#include "layouts/achievements.hpp"

#include "core/runtime.hpp"
#include "core/text/text.hpp"
#include "defs/achievements.hpp"
#include "utils/pure/value.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace marbellow {

namespace {

// Read row by row, seven at a time, so names seven places apart share a column: adept, complete
// and master stand under each other. The order differs from that of the rules, hence the lookup by
// flag.
constexpr std::array<std::string_view, 21> kOrder{
    "adept",    "lucky",     "distance1", "debugger",     "strategist", "pinball1", "moon",
    "complete", "innovator", "distance2", "mosquito",     "competitor", "pinball2", "shower",
    "master",   "bonus",     "distance3", "exterminator", "addict",     "pinball3", "equinox"};

const AchievementRule* ruleOf(std::string_view flag) {
    for (const AchievementRule& rule : kAchievements) {
        if (rule.flag == flag) {
            return &rule;
        }
    }
    return nullptr;
}

double numberOr0(const Value& value) {
    const double* number = value.number();
    return number ? *number : 0;
}

} // namespace

LayoutPagePtr achievementsPage(const Table& record, const LocaleTable& lang) {
    auto page = std::make_shared<LayoutPage>();
    page->title = lang.formatKey("achievements.title", {});
    page->cols = 7;
    page->rows = 3;
    page->ratio = 1;
    for (std::string_view name : kOrder) {
        const std::string key = "achievements." + std::string(name);
        const std::string flag = std::string(name) + "_achievement";
        const AchievementRule* rule = ruleOf(flag);
        // Without a statistic the goal stays 1, so the flag alone makes it 0 of 1 or 1 of 1.
        double p = 0, q = 1;
        if (rule && !rule->statistic.empty()) {
            q = rule->threshold;
            // Rounding down keeps a near miss locked: a distance of 999.7 counts as 999 of 1000. A
            // missing statistic counts as 0, and anything above the goal is cut to it.
            p = std::min(std::floor(numberOr0(record.get(rule->statistic))), q);
        } else {
            p = isTrue(record.get(flag)) ? 1 : 0;
        }
        LayoutItem item;
        item.value = std::string(name);
        item.image = "/achieve/" + item.value + ".png";
        const std::string shown = lang.formatKey(key, {});
        if (p < q) {
            item.locked = true;
            const std::string fraction = lang.formatKey("format.fraction", {p, q});
            item.text = lang.formatKey("format.description", {shown, fraction}) + "\n" +
                        lang.formatKey(key + "B", {});
        } else {
            item.text = shown;
        }
        page->items.push_back(std::move(item));
    }
    return page;
}

LayoutPagePtr achievementsLayout(Runtime& runtime) {
    return achievementsPage(*runtime.record, *runtime.lang);
}

} // namespace marbellow
