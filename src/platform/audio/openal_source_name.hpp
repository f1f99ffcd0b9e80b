#pragma once

#include "platform/audio/openal_device.hpp"

#include <memory>

namespace platform {

// One OpenAL source name taken from the device for a source's life, with the properties every
// kind of source shares.
class AlSourceName {
  public:
    explicit AlSourceName(std::shared_ptr<AlDevice> device);
    ~AlSourceName();

    AlSourceName(const AlSourceName&) = delete;
    AlSourceName& operator=(const AlSourceName&) = delete;

    ALuint id() const { return m_id; }
    AlDevice& device() const { return *m_device; }
    ALint state() const;

    void setVolume(float volume);
    float volume() const { return m_volume; }
    void setPitch(float pitch);
    float pitch() const { return m_pitch; }
    void setPosition(float x, float y, float z);

  private:
    std::shared_ptr<AlDevice> m_device;
    ALuint m_id;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
};

} // namespace platform
