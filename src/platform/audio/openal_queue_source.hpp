/*
 * Declares a source fed by its owner, which joins a buffer queue to the one source name it plays
 * on. Volume, pitch and position are left to the name, and the AlVoice base lets the device keep
 * the source alive while it sounds.
 */
#pragma once

#include "platform/audio/openal_buffer_queue.hpp"
#include "platform/audio/openal_device.hpp"
#include "platform/audio/openal_source_name.hpp"
#include "platform/audio/source.hpp"

#include <memory>

namespace platform {

// Has to be owned by a shared_ptr before play, because enlisting calls shared_from_this.
class AlQueueSource final : public QueueSource, public AlVoice {
  public:
    AlQueueSource(std::shared_ptr<AlDevice> device, int rate, int channels);

    void setVolume(float volume) override { m_name.setVolume(volume); }
    float volume() const override { return m_name.volume(); }
    void setPitch(float pitch) override { m_name.setPitch(pitch); }
    float pitch() const override { return m_name.pitch(); }
    void setPosition(float x, float y, float z) override { m_name.setPosition(x, y, z); }
    void play() override;
    void pause() override;
    void stop() override;
    // Reads OpenAL's own state, so it turns false without a stop call once the queue runs dry.
    bool isPlaying() override { return m_name.state() == AL_PLAYING; }

    bool queue(std::span<const std::int16_t> samples) override;
    int freeBuffers() override;
    std::int64_t samplePosition() override;

    bool tick(bool held) override;

  private:
    int m_channels;
    // The buffers outlive the name, which detaches them.
    AlBufferQueue m_buffers;
    AlSourceName m_name;
};

} // namespace platform
