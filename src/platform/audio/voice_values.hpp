#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform {

// Values a voice accepts: a volume of 0 or more, a pitch within what OpenAL plays (it refuses 0
// and below). Non-finite values are ignored.
inline std::optional<float> acceptedVolume(float volume) {
    if (!std::isfinite(volume)) {
        return std::nullopt;
    }
    return std::max(volume, 0.0f);
}

inline std::optional<float> acceptedPitch(float pitch) {
    constexpr float slowest = 1.0f / 1024.0f;
    constexpr float fastest = 256.0f;
    if (!std::isfinite(pitch)) {
        return std::nullopt;
    }
    return std::clamp(pitch, slowest, fastest);
}

} // namespace platform
