#pragma once

#include "platform/audio/mixer.hpp"

namespace platform {

// A source that sounds nothing but keeps time as a real one would: played, it reports playing
// until its duration (at its pitch) has run out, or, looping, until it is paused or stopped.
class SilentSource final : public Source {
  public:
    SilentSource(Mixer::Clock clock, double duration)
        : m_clock(std::move(clock)), m_duration(duration) {}

    void setVolume(float volume) override;
    float volume() const override { return m_volume; }
    void setPitch(float pitch) override;
    float pitch() const override { return m_pitch; }
    void setPosition(float, float, float) override {}
    void setLooping(bool looping) override;
    bool isLooping() const override { return m_looping; }
    void play() override;
    void pause() override;
    void stop() override;
    bool isPlaying() override;

  private:
    enum class State { stopped, playing, paused };

    // Seconds of the sound heard so far, wrapped into one run when looping.
    double heard() const;
    // Makes `heard` start from now, at the present value.
    void rebase();

    Mixer::Clock m_clock;
    double m_duration;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_looping = false;
    State m_state = State::stopped;
    double m_heard = 0.0;
    double m_since = 0.0;
};

} // namespace platform
