#include "platform/audio/pcm.hpp"

#include "platform/audio/sndfile_input.hpp"

#include <algorithm>

namespace platform {

std::optional<Pcm> decodePcm(std::span<const std::byte> bytes) {
    auto input = SndfileInput::open(bytes);
    if (input == nullptr) {
        return std::nullopt;
    }
    Pcm pcm{input->rate(), input->channels(), {}};
    const auto channels = static_cast<std::size_t>(pcm.channels);
    // The header's frame count is only a hint (some files give none, a broken one may claim
    // anything): read until the end. One frame more than the hint lets the last read find the end
    // without growing the store.
    constexpr std::int64_t hintCap = std::int64_t{1} << 22;
    std::size_t capacity =
        static_cast<std::size_t>(std::clamp<std::int64_t>(input->frames(), 0, hintCap)) + 1;
    std::size_t used = 0;
    for (;;) {
        if (used == capacity) {
            capacity *= 2;
        }
        pcm.samples.resize(capacity * channels);
        const auto got = static_cast<std::size_t>(input->read(
            std::span(pcm.samples).subspan(used * channels, (capacity - used) * channels)));
        if (got == 0) {
            break;
        }
        used += got;
    }
    pcm.samples.resize(used * channels);
    pcm.samples.shrink_to_fit();
    return pcm;
}

} // namespace platform
