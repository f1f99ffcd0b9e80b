/*
 * Borrows a source name from the device and applies checked settings to it. Accepted volume and
 * pitch are also stored, so they can be read without asking OpenAL; a rejected value changes
 * nothing.
 */
#include "platform/audio/openal_source_name.hpp"

#include "platform/audio/voice_values.hpp"

#include <cmath>

namespace platform {

// The parameter has been moved from by then, so m_id is taken through m_device, which must stay
// declared first.
AlSourceName::AlSourceName(std::shared_ptr<AlDevice> device)
    : m_device(std::move(device)), m_id(m_device->acquireSource()) {}

AlSourceName::~AlSourceName() {
    m_device->releaseSource(m_id);
}

ALint AlSourceName::state() const {
    // Without a name the source counts as stopped, so its voice can end.
    ALint state = AL_STOPPED;
    if (m_id != 0) {
        alGetSourcei(m_id, AL_SOURCE_STATE, &state);
    }
    return state;
}

void AlSourceName::setVolume(float volume) {
    if (auto accepted = acceptedVolume(volume)) {
        m_volume = *accepted;
        alSourcef(m_id, AL_GAIN, m_volume);
    }
}

void AlSourceName::setPitch(float pitch) {
    if (auto accepted = acceptedPitch(pitch)) {
        m_pitch = *accepted;
        alSourcef(m_id, AL_PITCH, m_pitch);
    }
}

void AlSourceName::setPosition(float x, float y, float z) {
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) {
        return;
    }
    alSource3f(m_id, AL_POSITION, x, y, z);
}

} // namespace platform
