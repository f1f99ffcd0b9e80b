#pragma once

#include <cstdint>

namespace platform {

// A sound decoded in full, as the mixer keeps it for static sources (in an OpenAL buffer, or only
// its length for the silent mixer). Made by Mixer::newSoundData and shared by every source on it.
class SoundData {
  public:
    SoundData(int rate, int channels, std::int64_t frames)
        : m_rate(rate), m_channels(channels), m_frames(frames) {}
    virtual ~SoundData() = default;

    SoundData(const SoundData&) = delete;
    SoundData& operator=(const SoundData&) = delete;

    int rate() const { return m_rate; }
    int channels() const { return m_channels; }
    std::int64_t frames() const { return m_frames; }
    double duration() const { return static_cast<double>(m_frames) / m_rate; }

  private:
    int m_rate;
    int m_channels;
    std::int64_t m_frames;
};

} // namespace platform
