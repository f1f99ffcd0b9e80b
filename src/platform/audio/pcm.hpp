#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// A whole sound file decoded into interleaved 16-bit samples.
struct Pcm {
    int rate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;

    std::int64_t frames() const { return static_cast<std::int64_t>(samples.size()) / channels; }
};

// Nothing when the bytes are not a readable sound file with one or two channels.
std::optional<Pcm> decodePcm(std::span<const std::byte> bytes);

} // namespace platform
