/*
 * Cycles a fixed pool of OpenAL buffers through a source and counts the frames that have left it.
 * push fills the buffer on top of the free stack and queues it; reclaim unqueues played buffers,
 * adds their stored lengths to m_played and puts them back on the stack. Neither push nor position
 * collects played buffers, so callers run reclaim first.
 */
#include "platform/audio/openal_buffer_queue.hpp"

#include "platform/audio/openal_device.hpp"

namespace platform {

AlBufferQueue::AlBufferQueue(int rate, int channels)
    : m_rate(rate), m_channels(channels),
      m_format(channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16) {
    alClearError();
    alGenBuffers(capacity, m_buffers.data());
    // On failure m_count and m_free stay 0, so push refuses each block and the destructor deletes
    // nothing.
    if (alSucceeded()) {
        m_count = capacity;
        m_freeList = m_buffers;
        m_free = capacity;
    }
}

AlBufferQueue::~AlBufferQueue() {
    if (m_count > 0) {
        alDeleteBuffers(m_count, m_buffers.data());
    }
}

void AlBufferQueue::reclaim(ALuint source) {
    if (source == 0) {
        return;
    }
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0 && m_free < m_count) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        m_played += framesOf(buffer);
        m_freeList[static_cast<std::size_t>(m_free++)] = buffer;
    }
}

bool AlBufferQueue::push(ALuint source, std::span<const std::int16_t> samples) {
    if (source == 0 || m_free == 0 || samples.empty()) {
        return false;
    }
    const ALuint buffer = m_freeList[static_cast<std::size_t>(m_free - 1)];
    alClearError();
    alBufferData(buffer, m_format, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), m_rate);
    alSourceQueueBuffers(source, 1, &buffer);
    if (!alSucceeded()) {
        return false;
    }
    --m_free;
    for (int i = 0; i < m_count; ++i) {
        if (m_buffers[static_cast<std::size_t>(i)] == buffer) {
            // Stored in frames, not samples: 2048 stereo samples count as 1024.
            m_frames[static_cast<std::size_t>(i)] =
                static_cast<std::int64_t>(samples.size()) / m_channels;
        }
    }
    return true;
}

void AlBufferQueue::clear(ALuint source) {
    if (source != 0) {
        // OpenAL detaches the whole queue this way only from a source that is not playing or
        // paused.
        alSourcei(source, AL_BUFFER, 0);
    }
    m_freeList = m_buffers;
    m_free = m_count;
    m_played = 0;
}

std::int64_t AlBufferQueue::position(ALuint source) const {
    ALint offset = 0;
    if (source != 0 && queued() > 0) {
        alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
    }
    // The offset counts from the start of the first buffer still queued: 1024 frames unqueued and
    // an offset of 300 give 1324.
    return m_played + offset;
}

std::int64_t AlBufferQueue::framesOf(ALuint buffer) const {
    for (int i = 0; i < m_count; ++i) {
        if (m_buffers[static_cast<std::size_t>(i)] == buffer) {
            return m_frames[static_cast<std::size_t>(i)];
        }
    }
    return 0;
}

} // namespace platform
