/*
 * Makes sources that run on m_clock instead of a device, with checks like those of the OpenAL
 * mixer. Sound data keeps rate, channels and frame count; static and streamed sources are given
 * only a duration, queue sources a rate and channel count.
 */
#include "platform/audio/silent_mixer.hpp"

#include "platform/audio/pcm.hpp"
#include "platform/audio/queue_format.hpp"
#include "platform/audio/silent_queue_source.hpp"
#include "platform/audio/silent_source.hpp"
#include "utils/pure/error.hpp"

namespace platform {

std::shared_ptr<const SoundData> SilentMixer::newSoundData(std::span<const std::byte> bytes) {
    auto pcm = decodePcm(bytes);
    if (!pcm) {
        return nullptr;
    }
    return newSoundData(*pcm);
}

std::shared_ptr<const SoundData> SilentMixer::newSoundData(const Pcm& pcm) {
    // The samples are not passed on: 88200 stereo samples leave just the number 44100.
    return std::make_shared<const SoundData>(pcm.rate, pcm.channels, pcm.frames());
}

std::shared_ptr<Source> SilentMixer::newSource(std::shared_ptr<const SoundData> data) {
    // Only null is refused, since a duration is all that is needed from the data.
    if (data == nullptr) {
        throw marbellow::GameError("sound source without sound data of this mixer");
    }
    return std::make_shared<SilentSource>(m_clock, data->duration());
}

std::shared_ptr<Source> SilentMixer::newStreamSource(std::unique_ptr<Decoder> decoder) {
    if (decoder == nullptr) {
        throw marbellow::GameError("streamed sound source without a decoder");
    }
    // The decoder is read for its duration only and destroyed when this call returns.
    return std::make_shared<SilentSource>(m_clock, decoder->duration());
}

std::shared_ptr<QueueSource> SilentMixer::newQueueSource(int rate, int depth, int channels) {
    requireQueueFormat(rate, depth, channels);
    return std::make_shared<SilentQueueSource>(m_clock, rate, channels);
}

} // namespace platform
