#pragma once

#include "platform/audio/mixer.hpp"

namespace platform {

// The mixer without a device: it decodes sound data (so broken files fail as they would with
// sound) and keeps only their length; its sources sound nothing and hold nothing, so `update`
// has nothing to do.
class SilentMixer final : public Mixer {
  public:
    explicit SilentMixer(Clock clock) : m_clock(std::move(clock)) {}

    bool isSilent() const override { return true; }
    std::shared_ptr<const SoundData> newSoundData(std::span<const std::byte> bytes) override;
    std::shared_ptr<const SoundData> newSoundData(const Pcm& pcm) override;
    std::shared_ptr<Source> newSource(std::shared_ptr<const SoundData> data) override;
    std::shared_ptr<Source> newStreamSource(std::unique_ptr<Decoder> decoder) override;
    std::shared_ptr<QueueSource> newQueueSource(int rate, int depth, int channels) override;
    void update() override {}
    std::size_t voices() const override { return 0; }

  private:
    Clock m_clock;
};

} // namespace platform
