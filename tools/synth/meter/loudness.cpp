#include "loudness.hpp"

#include "utils/pure/error.hpp"

#include <algorithm>
#include <cmath>
#include <ebur128.h>
#include <memory>

namespace marbellow::synth {

namespace {

struct StateDeleter {
    void operator()(ebur128_state* s) const { ebur128_destroy(&s); }
};

} // namespace

Loudness measureLoudness(const std::vector<float>& samples, int channels, int rate) {
    std::unique_ptr<ebur128_state, StateDeleter> state(ebur128_init(
        static_cast<unsigned>(channels), static_cast<unsigned long>(rate), EBUR128_MODE_I));
    if (!state) {
        throw GameError("loudness meter: cannot measure " + std::to_string(channels) +
                        " channels at " + std::to_string(rate) + " Hz");
    }
    // The standard weighs a lone channel as the left or right of a stereo pair; a mono effect is
    // heard from both loudspeakers, so it counts twice.
    if (channels == 1) {
        ebur128_set_channel(state.get(), 0, EBUR128_DUAL_MONO);
    }
    std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    ebur128_add_frames_float(state.get(), samples.data(), frames);
    std::size_t block = static_cast<std::size_t>(rate) * 2 / 5;
    if (frames < block) {
        std::vector<float> silence((block - frames) * static_cast<std::size_t>(channels), 0.0f);
        ebur128_add_frames_float(state.get(), silence.data(), block - frames);
    }
    Loudness out;
    ebur128_loudness_global(state.get(), &out.integrated);
    float peak = 0;
    for (float s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    out.peak = 20 * std::log10(std::max(peak, 1e-9f));
    return out;
}

} // namespace marbellow::synth
