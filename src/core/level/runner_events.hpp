#pragma once

// The level events that the level runner handles itself, over the level's own and the defaults.

#include <string_view>

namespace marbellow {

inline constexpr std::string_view kRunnerEvents[] = {"complete", "showTip", "hideTip", "fadeIn"};

} // namespace marbellow
