#pragma once

#include <AL/al.h>
#include <array>
#include <cstdint>
#include <span>

namespace platform {

// A fixed set of OpenAL buffers cycled through one streaming source: free buffers are filled and
// queued, played ones are unqueued and free again. It counts the frames of the unqueued buffers,
// so the play position is `played()` plus the source's offset into what is still queued.
class AlBufferQueue {
  public:
    static constexpr int capacity = 8;

    AlBufferQueue(int rate, int channels);
    ~AlBufferQueue();

    AlBufferQueue(const AlBufferQueue&) = delete;
    AlBufferQueue& operator=(const AlBufferQueue&) = delete;

    // Unqueues the buffers the source has played.
    void reclaim(ALuint source);
    // Copies the samples into a free buffer and queues it; false when none is free.
    bool push(ALuint source, std::span<const std::int16_t> samples);
    // After the source was stopped: unqueues everything and counts from 0 again.
    void clear(ALuint source);

    int free() const { return m_free; }
    int queued() const { return m_count - m_free; }
    std::int64_t played() const { return m_played; }
    // The play position in frames: what was unqueued plus the offset into what is queued.
    std::int64_t position(ALuint source) const;

  private:
    std::int64_t framesOf(ALuint buffer) const;

    int m_rate;
    int m_channels;
    ALenum m_format;
    int m_count = 0;
    std::array<ALuint, capacity> m_buffers{};
    std::array<std::int64_t, capacity> m_frames{};
    std::array<ALuint, capacity> m_freeList{};
    int m_free = 0;
    std::int64_t m_played = 0;
};

} // namespace platform
