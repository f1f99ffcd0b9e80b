#pragma once

// The level-data keys of one game of the ants scene, so that a misspelled one fails to compile.

#include <string_view>

namespace marbellow::ants {

namespace key {
inline constexpr std::string_view kills = "kills";
inline constexpr std::string_view mosquitoes = "mosquitoes";
inline constexpr std::string_view attempts = "attempts";
inline constexpr std::string_view misses = "misses";
inline constexpr std::string_view accuracy = "accuracy";
inline constexpr std::string_view combo = "combo";
inline constexpr std::string_view maxcombo = "maxcombo";
inline constexpr std::string_view goal = "goal";
inline constexpr std::string_view over = "over";
inline constexpr std::string_view finish = "finish";
} // namespace key

} // namespace marbellow::ants
