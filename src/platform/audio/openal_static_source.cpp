/*
 * Plays a buffer that stays attached from construction on, so the source can be stopped and played
 * again without a new upload. It follows OpenAL's state and keeps no copy; tick releases the voice
 * once it is neither playing nor paused.
 */
#include "platform/audio/openal_static_source.hpp"

namespace platform {

AlStaticSource::AlStaticSource(std::shared_ptr<AlDevice> device,
                               std::shared_ptr<const AlSoundData> data)
    : m_data(std::move(data)), m_name(std::move(device)) {
    alSourcei(m_name.id(), AL_BUFFER, static_cast<ALint>(m_data->buffer()));
}

void AlStaticSource::setLooping(bool looping) {
    m_looping = looping;
    alSourcei(m_name.id(), AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
}

void AlStaticSource::play() {
    // Calling alSourcePlay on a playing source would restart it from the beginning; on a paused
    // one it resumes.
    if (m_name.state() != AL_PLAYING) {
        alSourcePlay(m_name.id());
    }
    m_name.device().enlist(*this);
}

void AlStaticSource::pause() {
    if (m_name.state() == AL_PLAYING) {
        alSourcePause(m_name.id());
    }
}

void AlStaticSource::stop() {
    alSourceStop(m_name.id());
}

bool AlStaticSource::tick(bool held) {
    const ALint state = m_name.state();
    if (state == AL_PAUSED && !held) {
        // Nobody can resume it any more.
        alSourceStop(m_name.id());
        return false;
    }
    return state == AL_PLAYING || state == AL_PAUSED;
}

} // namespace platform
