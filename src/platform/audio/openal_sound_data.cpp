/*
 * Uploads decoded samples into one OpenAL buffer, which is deleted with the object. The object is
 * built only after the upload has succeeded, so it has a filled buffer from the start.
 */
#include "platform/audio/openal_sound_data.hpp"

namespace platform {

std::shared_ptr<const AlSoundData> AlSoundData::make(std::shared_ptr<AlDevice> device,
                                                     const Pcm& pcm) {
    ALuint buffer = 0;
    alClearError();
    alGenBuffers(1, &buffer);
    if (!alSucceeded()) {
        return nullptr;
    }
    alBufferData(buffer, pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                 pcm.samples.data(),
                 static_cast<ALsizei>(pcm.samples.size() * sizeof(std::int16_t)), pcm.rate);
    if (!alSucceeded()) {
        // No object owns the buffer yet, so it is deleted by hand.
        alDeleteBuffers(1, &buffer);
        return nullptr;
    }
    return std::shared_ptr<const AlSoundData>(new AlSoundData(std::move(device), pcm, buffer));
}

AlSoundData::~AlSoundData() {
    alDeleteBuffers(1, &m_buffer);
}

} // namespace platform
