#pragma once

#include "platform/audio/openal_device.hpp"
#include "platform/audio/openal_sound_data.hpp"
#include "platform/audio/openal_source_name.hpp"
#include "platform/audio/source.hpp"

#include <memory>

namespace platform {

// A source playing one OpenAL buffer; OpenAL loops it itself.
class AlStaticSource final : public Source, public AlVoice {
  public:
    AlStaticSource(std::shared_ptr<AlDevice> device, std::shared_ptr<const AlSoundData> data);

    void setVolume(float volume) override { m_name.setVolume(volume); }
    float volume() const override { return m_name.volume(); }
    void setPitch(float pitch) override { m_name.setPitch(pitch); }
    float pitch() const override { return m_name.pitch(); }
    void setPosition(float x, float y, float z) override { m_name.setPosition(x, y, z); }
    void setLooping(bool looping) override;
    bool isLooping() const override { return m_looping; }
    void play() override;
    void pause() override;
    void stop() override;
    bool isPlaying() override { return m_name.state() == AL_PLAYING; }

    bool tick(bool held) override;

  private:
    // The name goes first (it detaches the buffer), then the data that owns the buffer.
    std::shared_ptr<const AlSoundData> m_data;
    AlSourceName m_name;
    bool m_looping = false;
};

} // namespace platform
