#pragma once

#include "platform/audio/source.hpp"

#include <array>
#include <string>
#include <utility>

namespace marbellow::test {

// A sound source that plays nothing and remembers what it was told: its volume, pitch, place,
// looping and whether it plays, is paused or was stopped. It starts playing, as a played sound
// does; `group` names the sound group it was played for, when the fake that made it knows.
class RecordingSource final : public platform::Source {
  public:
    enum class State { playing, paused, stopped };

    RecordingSource() = default;
    RecordingSource(std::string group, float volume) : group(std::move(group)), gain(volume) {}

    void setVolume(float v) override { gain = v; }
    float volume() const override { return gain; }
    void setPitch(float p) override { speed = p; }
    float pitch() const override { return speed; }
    void setPosition(float x, float y, float z) override {
        position = {x, y, z};
        placed = true;
    }
    void play() override { state = State::playing; }
    void pause() override { state = State::paused; }
    void stop() override { state = State::stopped; }
    bool isPlaying() override { return state == State::playing; }
    void setLooping(bool on) override { looping = on; }
    bool isLooping() const override { return looping; }

    std::string group;
    float gain = 1;
    float speed = 1;
    std::array<float, 3> position{};
    bool placed = false;
    bool looping = false;
    State state = State::playing;
};

} // namespace marbellow::test
