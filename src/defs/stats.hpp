#pragma once

#include <array>
#include <string_view>

namespace marbellow {

// The statistics of the progress record, in record order; all start at 0.
inline constexpr std::array<std::string_view, 27> kStatistics{
    "completed",    "bonus",          "distance",         "optimal",       "rainwin",
    "rainstreak",   "raincompleted",  "antscleared",      "antsaccuracy",  "antscompleted",
    "rainmoves",    "antsmosquitoes", "antscombo",        "songsplayed",   "elapsed",
    "rainelapsed",  "rainloss",       "raindraw",         "raincstreak",   "antselapsed",
    "antstime",     "pinballelapsed", "pinballcompleted", "pinballrounds", "pinballbrounds",
    "pinballstars", "pinballbstars",
};

// The statistics merged with the store and sent as "int", in sending order.
inline constexpr std::array<std::string_view, 14> kSentStatistics{
    "distance",     "completed",      "bonus",     "optimal",        "raincompleted",
    "rainwin",      "rainstreak",     "rainmoves", "antscompleted",  "antscleared",
    "antsaccuracy", "antsmosquitoes", "antscombo", "pinballbrounds",
};

} // namespace marbellow
