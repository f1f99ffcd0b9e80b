#pragma once

#include <array>
#include <string_view>

namespace marbellow {

// An achievement flag and the statistic whose threshold sets it; flags without a statistic are
// set by their levels.
struct AchievementRule {
    std::string_view flag;
    std::string_view statistic; // empty: no rule
    double threshold;
};

// In record order.
inline constexpr std::array<AchievementRule, 21> kAchievements{{
    {"adept_achievement", "optimal", 1},
    {"master_achievement", "optimal", 57},
    {"complete_achievement", "completed", 57},
    {"lucky_achievement", "bonus", 1},
    {"innovator_achievement", "bonus", 5},
    {"bonus_achievement", "bonus", 20},
    {"distance1_achievement", "distance", 1000},
    {"distance2_achievement", "distance", 5000},
    {"distance3_achievement", "distance", 10000},
    {"debugger_achievement", "antscleared", 100},
    {"mosquito_achievement", "antsmosquitoes", 5},
    {"exterminator_achievement", "antscombo", 10},
    {"strategist_achievement", "rainwin", 1},
    {"competitor_achievement", "rainstreak", 5},
    {"addict_achievement", "raincompleted", 100},
    {"moon_achievement", "", 0},
    {"shower_achievement", "", 0},
    {"equinox_achievement", "", 0},
    {"pinball1_achievement", "pinballbrounds", 1},
    {"pinball2_achievement", "pinballbrounds", 3},
    {"pinball3_achievement", "pinballbrounds", 5},
}};

// The flags sent to the store as "bool", in sending order.
inline constexpr std::array<std::string_view, 9> kSentAchievements{
    "moon_achievement",      "shower_achievement",    "equinox_achievement",
    "debugger_achievement",  "mosquito_achievement",  "exterminator_achievement",
    "distance1_achievement", "distance2_achievement", "distance3_achievement",
};

} // namespace marbellow
