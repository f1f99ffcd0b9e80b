#pragma once

#include "platform/audio/mixer.hpp"

#include <array>

namespace platform {

// A queue source that sounds nothing but plays its queued blocks in time, on the mixer's clock:
// buffers come free and the position advances as a real source's would.
class SilentQueueSource final : public QueueSource {
  public:
    SilentQueueSource(Mixer::Clock clock, int rate, int channels)
        : m_clock(std::move(clock)), m_rate(rate), m_channels(channels) {}

    void setVolume(float volume) override;
    float volume() const override { return m_volume; }
    void setPitch(float pitch) override;
    float pitch() const override { return m_pitch; }
    void setPosition(float, float, float) override {}
    void play() override;
    void pause() override;
    void stop() override;
    bool isPlaying() override;

    bool queue(std::span<const std::int16_t> samples) override;
    int freeBuffers() override;
    std::int64_t samplePosition() override;

  private:
    enum class State { idle, playing, paused };

    // Brings the position up to now and frees the blocks played.
    void advance();

    Mixer::Clock m_clock;
    int m_rate;
    int m_channels;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    State m_state = State::idle;
    double m_played = 0.0;
    double m_since = 0.0;
    std::int64_t m_queuedEnd = 0;
    // The end positions of the queued blocks, oldest first, in a ring.
    std::array<std::int64_t, bufferCount> m_ends{};
    int m_first = 0;
    int m_queued = 0;
};

} // namespace platform
