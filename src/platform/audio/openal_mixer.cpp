/*
 * Creates sound data and sources that share one AlDevice, which therefore lives on while any of
 * them does. Encoded bytes are decoded to Pcm and then uploaded; bytes that do not decode and
 * failed uploads give null, while unusable arguments for a source throw GameError. A new source is
 * not held by the device until it is played.
 */
#include "platform/audio/openal_mixer.hpp"

#include "platform/audio/openal_queue_source.hpp"
#include "platform/audio/openal_sound_data.hpp"
#include "platform/audio/openal_static_source.hpp"
#include "platform/audio/openal_stream_source.hpp"
#include "platform/audio/pcm.hpp"
#include "platform/audio/queue_format.hpp"
#include "utils/pure/error.hpp"

namespace platform {

std::unique_ptr<OpenAlMixer> OpenAlMixer::open() {
    auto device = AlDevice::open();
    if (device == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<OpenAlMixer>(new OpenAlMixer(std::move(device)));
}

OpenAlMixer::~OpenAlMixer() {
    // Releasing m_device alone would leave playing voices and the device holding each other.
    m_device->close();
}

std::shared_ptr<const SoundData> OpenAlMixer::newSoundData(std::span<const std::byte> bytes) {
    auto pcm = decodePcm(bytes);
    if (!pcm) {
        return nullptr;
    }
    return newSoundData(*pcm);
}

std::shared_ptr<const SoundData> OpenAlMixer::newSoundData(const Pcm& pcm) {
    return AlSoundData::make(m_device, pcm);
}

std::shared_ptr<Source> OpenAlMixer::newSource(std::shared_ptr<const SoundData> data) {
    // The cast gives null both for null data and for sound data of another class, so one check
    // covers the two.
    auto own = std::dynamic_pointer_cast<const AlSoundData>(data);
    if (own == nullptr) {
        throw marbellow::GameError("sound source without sound data of this mixer");
    }
    return std::make_shared<AlStaticSource>(m_device, std::move(own));
}

std::shared_ptr<Source> OpenAlMixer::newStreamSource(std::unique_ptr<Decoder> decoder) {
    if (decoder == nullptr) {
        throw marbellow::GameError("streamed sound source without a decoder");
    }
    return std::make_shared<AlStreamSource>(m_device, std::move(decoder));
}

std::shared_ptr<QueueSource> OpenAlMixer::newQueueSource(int rate, int depth, int channels) {
    requireQueueFormat(rate, depth, channels);
    return std::make_shared<AlQueueSource>(m_device, rate, channels);
}

} // namespace platform
