/*
 * Streams a decoder's blocks through a small buffer queue that tick refills while the source
 * plays. m_state records what was asked for and may differ from OpenAL's state, which becomes
 * stopped when the queue runs dry. m_atEnd ends decoding while the blocks already queued play out.
 */
#include "platform/audio/openal_stream_source.hpp"

namespace platform {

AlStreamSource::AlStreamSource(std::shared_ptr<AlDevice> device, std::unique_ptr<Decoder> decoder)
    : m_decoder(std::move(decoder)), m_buffers(m_decoder->rate(), m_decoder->channels()),
      m_name(std::move(device)) {}

void AlStreamSource::setLooping(bool looping) {
    m_looping = looping;
    if (looping) {
        // Lets a source that is playing its last blocks decode again and loop.
        m_atEnd = false;
    }
}

void AlStreamSource::play() {
    if (m_state == State::playing) {
        return;
    }
    // Only a stopped source starts over; a paused one keeps its queue and its place in the
    // decoder.
    if (m_state == State::stopped) {
        m_decoder->rewind();
        m_atEnd = false;
        fill();
    }
    m_state = State::playing;
    alSourcePlay(m_name.id());
    m_name.device().enlist(*this);
}

void AlStreamSource::pause() {
    if (m_state == State::playing) {
        alSourcePause(m_name.id());
        m_state = State::paused;
    }
}

void AlStreamSource::stop() {
    alSourceStop(m_name.id());
    m_buffers.clear(m_name.id());
    m_state = State::stopped;
}

bool AlStreamSource::isPlaying() {
    // OpenAL may have stopped only because the queue ran dry, so this resumes or ends playback
    // before answering.
    if (m_state == State::playing && m_name.state() != AL_PLAYING) {
        keepPlaying();
    }
    return m_state == State::playing;
}

bool AlStreamSource::tick(bool held) {
    if (m_state == State::paused && !held) {
        stop();
    }
    if (m_state == State::playing) {
        keepPlaying();
    }
    return m_state != State::stopped;
}

void AlStreamSource::fill() {
    m_buffers.reclaim(m_name.id());
    while (m_buffers.free() > 0 && !m_atEnd) {
        auto block = m_decoder->decode();
        // An empty block marks the end. Rewinding is tried once per block, so a decoder that stays
        // empty sets m_atEnd instead of looping forever.
        if (block.empty() && m_looping && m_decoder->rewind()) {
            block = m_decoder->decode();
        }
        if (block.empty() || !m_buffers.push(m_name.id(), block)) {
            m_atEnd = true;
        }
    }
}

void AlStreamSource::keepPlaying() {
    // Refilling first also unqueues the played buffers, so the restart below does not repeat them.
    fill();
    if (m_name.state() == AL_PLAYING) {
        return;
    }
    if (m_buffers.queued() == 0) {
        stop();
        return;
    }
    // The queue ran out before this update came: go on with what is queued now.
    alSourcePlay(m_name.id());
}

} // namespace platform
