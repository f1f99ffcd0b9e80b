/*
 * Declares the mixer that plays through OpenAL. It keeps nothing but a share of the device, and
 * passes update and the voice count straight to it.
 */
#pragma once

#include "platform/audio/mixer.hpp"
#include "platform/audio/openal_device.hpp"

#include <memory>

namespace platform {

// The constructor is private and open refuses a null device, so the methods use m_device without
// checking it.
class OpenAlMixer final : public Mixer {
  public:
    // Nothing when no device opens.
    static std::unique_ptr<OpenAlMixer> open();
    ~OpenAlMixer() override;

    bool isSilent() const override { return false; }
    std::shared_ptr<const SoundData> newSoundData(std::span<const std::byte> bytes) override;
    std::shared_ptr<const SoundData> newSoundData(const Pcm& pcm) override;
    std::shared_ptr<Source> newSource(std::shared_ptr<const SoundData> data) override;
    std::shared_ptr<Source> newStreamSource(std::unique_ptr<Decoder> decoder) override;
    std::shared_ptr<QueueSource> newQueueSource(int rate, int depth, int channels) override;
    // Needs regular calls: they refill streamed sources and let go of voices that have ended.
    void update() override { m_device->update(); }
    std::size_t voices() const override { return m_device->voices(); }

  private:
    explicit OpenAlMixer(std::shared_ptr<AlDevice> device) : m_device(std::move(device)) {}

    std::shared_ptr<AlDevice> m_device;
};

} // namespace platform
