#pragma once

#include "platform/audio/decoder.hpp"
#include "platform/audio/openal_buffer_queue.hpp"
#include "platform/audio/openal_device.hpp"
#include "platform/audio/openal_source_name.hpp"
#include "platform/audio/source.hpp"

#include <memory>

namespace platform {

// A source that decodes its file as it plays, block by block into a ring of OpenAL buffers that
// each mixer update refills. Looping rewinds the decoder at the end of the file.
class AlStreamSource final : public Source, public AlVoice {
  public:
    AlStreamSource(std::shared_ptr<AlDevice> device, std::unique_ptr<Decoder> decoder);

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
    bool isPlaying() override;

    bool tick(bool held) override;

  private:
    enum class State { stopped, playing, paused };

    void fill();
    // While playing: refills, restarts after an underrun, and notices the end of the file.
    void keepPlaying();

    std::unique_ptr<Decoder> m_decoder;
    // The buffers outlive the name, which detaches them.
    AlBufferQueue m_buffers;
    AlSourceName m_name;
    State m_state = State::stopped;
    bool m_looping = false;
    bool m_atEnd = false;
};

} // namespace platform
