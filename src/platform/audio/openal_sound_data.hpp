#pragma once

#include "platform/audio/openal_device.hpp"
#include "platform/audio/pcm.hpp"
#include "platform/audio/sound_data.hpp"

#include <memory>

namespace platform {

// Sound data held in one OpenAL buffer; the samples live only there.
class AlSoundData final : public SoundData {
  public:
    // Nothing when OpenAL cannot take the samples.
    static std::shared_ptr<const AlSoundData> make(std::shared_ptr<AlDevice> device,
                                                   const Pcm& pcm);
    ~AlSoundData() override;

    ALuint buffer() const { return m_buffer; }

  private:
    AlSoundData(std::shared_ptr<AlDevice> device, const Pcm& pcm, ALuint buffer)
        : SoundData(pcm.rate, pcm.channels, pcm.frames()), m_device(std::move(device)),
          m_buffer(buffer) {}

    std::shared_ptr<AlDevice> m_device;
    ALuint m_buffer;
};

} // namespace platform
