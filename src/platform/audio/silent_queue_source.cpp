/*
 * Imitates a queue source by counting time instead of playing samples. advance turns the clock
 * time since m_since into played frames and drops finished blocks, so methods that depend on
 * progress call it first. A block is kept only as its end position in the ring m_ends, where
 * m_first is the oldest entry and m_queued the number in use.
 */
#include "platform/audio/silent_queue_source.hpp"

#include "platform/audio/voice_values.hpp"
#include "utils/pure/error.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

void SilentQueueSource::setVolume(float volume) {
    if (auto accepted = acceptedVolume(volume)) {
        m_volume = *accepted;
    }
}

void SilentQueueSource::setPitch(float pitch) {
    if (auto accepted = acceptedPitch(pitch)) {
        // The time up to now must be counted at the old pitch.
        advance();
        m_pitch = *accepted;
    }
}

void SilentQueueSource::play() {
    advance();
    if (m_state == State::playing || m_queued == 0) {
        return;
    }
    m_state = State::playing;
    // Counting starts here, so time spent idle or paused adds nothing.
    m_since = m_clock();
}

void SilentQueueSource::pause() {
    advance();
    if (m_state == State::playing) {
        m_state = State::paused;
    }
}

void SilentQueueSource::stop() {
    m_state = State::idle;
    m_played = 0.0;
    m_queuedEnd = 0;
    m_first = 0;
    m_queued = 0;
}

bool SilentQueueSource::isPlaying() {
    advance();
    return m_state == State::playing;
}

bool SilentQueueSource::queue(std::span<const std::int16_t> samples) {
    if (samples.size() % static_cast<std::size_t>(m_channels) != 0) {
        throw marbellow::GameError("queued sound block: not a whole number of frames");
    }
    advance();
    if (samples.empty() || m_queued == bufferCount) {
        return false;
    }
    // Ends add up over all blocks: 100 frames and then 50 give the ends 100 and 150.
    m_queuedEnd += static_cast<std::int64_t>(samples.size()) / m_channels;
    m_ends[static_cast<std::size_t>((m_first + m_queued) % bufferCount)] = m_queuedEnd;
    ++m_queued;
    return true;
}

int SilentQueueSource::freeBuffers() {
    advance();
    return bufferCount - m_queued;
}

std::int64_t SilentQueueSource::samplePosition() {
    advance();
    // Frames played in full; the small term keeps clock rounding from losing the last one.
    return static_cast<std::int64_t>(std::floor(m_played + 1e-6));
}

void SilentQueueSource::advance() {
    if (m_state == State::playing) {
        const double now = m_clock();
        // At rate 44100 and pitch 2, half a second adds 44100 frames. The cap at m_queuedEnd keeps
        // time after running dry from being charged to later blocks.
        m_played = std::min(m_played + (now - m_since) * m_rate * m_pitch,
                            static_cast<double>(m_queuedEnd));
        m_since = now;
    }
    // With ends 100 and 150 and 120 frames played, the first block is dropped and the second
    // stays.
    while (m_queued > 0 &&
           static_cast<double>(m_ends[static_cast<std::size_t>(m_first)]) <= m_played) {
        m_first = (m_first + 1) % bufferCount;
        --m_queued;
    }
    if (m_queued == 0 && m_state == State::playing) {
        // Ran dry: a new block and `play` go on from here.
        m_state = State::idle;
    }
}

} // namespace platform
