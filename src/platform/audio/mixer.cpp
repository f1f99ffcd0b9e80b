/*
 * Picks the mixer implementation and falls back to the silent one when sound is disabled or OpenAL
 * gives none, so callers need no separate path for missing sound.
 */
#include "platform/audio/mixer.hpp"

#include "platform/audio/openal_mixer.hpp"
#include "platform/audio/silent_mixer.hpp"

#include <chrono>

namespace platform {

std::unique_ptr<Mixer> Mixer::open(bool enabled) {
    if (enabled) {
        if (auto mixer = OpenAlMixer::open()) {
            return mixer;
        }
    }
    return silent();
}

std::unique_ptr<Mixer> Mixer::silent(Clock clock) {
    if (!clock) {
        // The start time is captured once, so the clock counts from about 0 at the mixer's
        // creation.
        clock = [start = std::chrono::steady_clock::now()] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
    }
    return std::make_unique<SilentMixer>(std::move(clock));
}

std::shared_ptr<Source> Mixer::play(std::shared_ptr<const SoundData> data, float volume) {
    auto source = newSource(std::move(data));
    // Set before play, so the sound doesn't begin at the default volume.
    source->setVolume(volume);
    source->play();
    return source;
}

} // namespace platform
