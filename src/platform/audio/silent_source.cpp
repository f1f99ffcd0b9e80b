/*
 * Keeps a playback position by clock arithmetic alone: the seconds banked in m_heard plus, while
 * playing, the clock time since m_since multiplied by the pitch. Nothing runs in the background,
 * so a sound that has run out becomes stopped only when isPlaying is called, which play and pause
 * also do.
 */
#include "platform/audio/silent_source.hpp"

#include "platform/audio/voice_values.hpp"

#include <cmath>

namespace platform {

void SilentSource::setVolume(float volume) {
    if (auto accepted = acceptedVolume(volume)) {
        m_volume = *accepted;
    }
}

void SilentSource::setPitch(float pitch) {
    if (auto accepted = acceptedPitch(pitch)) {
        // Banks the time so far at the old pitch first; without this, 2 seconds heard at pitch 1
        // would read as 4 after a change to 2.
        rebase();
        m_pitch = *accepted;
    }
}

void SilentSource::setLooping(bool looping) {
    rebase();
    m_looping = looping;
}

void SilentSource::play() {
    if (isPlaying()) {
        return;
    }
    if (m_state != State::paused) {
        m_heard = 0.0;
    }
    m_state = State::playing;
    m_since = m_clock();
}

void SilentSource::pause() {
    if (isPlaying()) {
        rebase();
        m_state = State::paused;
    }
}

void SilentSource::stop() {
    m_state = State::stopped;
    m_heard = 0.0;
}

bool SilentSource::isPlaying() {
    if (m_state == State::playing && !m_looping && heard() >= m_duration) {
        stop();
    }
    return m_state == State::playing;
}

double SilentSource::heard() const {
    double heard = m_heard;
    if (m_state == State::playing) {
        heard += (m_clock() - m_since) * m_pitch;
    }
    if (m_looping && m_duration > 0.0) {
        heard = std::fmod(heard, m_duration);
    }
    return heard;
}

void SilentSource::rebase() {
    m_heard = heard();
    m_since = m_clock();
}

} // namespace platform
