#pragma once

#include <algorithm>
#include <array>

namespace marbellow {

// The numbered levels that have a bonus route.
inline constexpr std::array<int, 20> kBonusLevels{1,  2,  3,  8,  9,  11, 13, 14, 15, 16,
                                                  22, 23, 26, 30, 32, 34, 42, 44, 51, 54};

inline bool hasBonusRoute(int level) {
    return std::find(kBonusLevels.begin(), kBonusLevels.end(), level) != kBonusLevels.end();
}

} // namespace marbellow
