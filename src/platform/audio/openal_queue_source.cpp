/*
 * Plays sample blocks that the caller supplies. queue copies a block into m_buffers and play
 * starts the source; played blocks are collected by the calls that need an up-to-date queue, not
 * by tick. When the queue runs dry OpenAL stops the source and tick returns false, so the caller
 * has to queue more and call play again.
 */
#include "platform/audio/openal_queue_source.hpp"

#include "utils/pure/error.hpp"

namespace platform {

AlQueueSource::AlQueueSource(std::shared_ptr<AlDevice> device, int rate, int channels)
    : m_channels(channels), m_buffers(rate, channels), m_name(std::move(device)) {}

void AlQueueSource::play() {
    // Played buffers must leave the queue first, or a source that ran dry would play them again.
    m_buffers.reclaim(m_name.id());
    if (m_buffers.queued() == 0 || m_name.state() == AL_PLAYING) {
        return;
    }
    alSourcePlay(m_name.id());
    m_name.device().enlist(*this);
}

void AlQueueSource::pause() {
    if (m_name.state() == AL_PLAYING) {
        alSourcePause(m_name.id());
    }
}

void AlQueueSource::stop() {
    alSourceStop(m_name.id());
    m_buffers.clear(m_name.id());
}

bool AlQueueSource::queue(std::span<const std::int16_t> samples) {
    // With two channels, 6 samples make 3 frames, while 5 would split one and throw.
    if (samples.size() % static_cast<std::size_t>(m_channels) != 0) {
        throw marbellow::GameError("queued sound block: not a whole number of frames");
    }
    m_buffers.reclaim(m_name.id());
    return m_buffers.push(m_name.id(), samples);
}

int AlQueueSource::freeBuffers() {
    m_buffers.reclaim(m_name.id());
    return m_buffers.free();
}

std::int64_t AlQueueSource::samplePosition() {
    m_buffers.reclaim(m_name.id());
    return m_buffers.position(m_name.id());
}

bool AlQueueSource::tick(bool held) {
    const ALint state = m_name.state();
    if (state == AL_PAUSED && !held) {
        stop();
        return false;
    }
    return state == AL_PLAYING || state == AL_PAUSED;
}

} // namespace platform
