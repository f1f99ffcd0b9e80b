#pragma once

#include "platform/audio/decoder.hpp"
#include "platform/audio/pcm.hpp"
#include "platform/audio/sound_data.hpp"
#include "platform/audio/source.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <span>

namespace platform {

// The sound mixer: an OpenAL Soft device and context, or a silent mixer when sound is off or no
// device opens. Both give the same sources; silent ones accept every call and report `isPlaying`
// as a real one would: played and not paused or stopped, until their sound would have run out
// (a looping one until it is stopped; a queue source until it has played what was queued), timed
// by the mixer's clock.
//
// Ownership: the caller owns the sources and sound data it makes (shared pointers). A source that
// is playing or paused is also held by the mixer, so a sound nobody keeps plays to its end;
// `update` lets go of voices that have ended and of paused ones that nobody else holds. A source
// keeps its sound data alive, and sources and sound data keep the device open, so they may outlive
// the mixer; once the mixer is gone they still accept every call, but a source played then is no
// longer held and a streamed one is no longer refilled. Destroy sources before the mixer for sound
// to end when the mixer ends. Only one OpenAL mixer should be open at a time (one current context).
//
// Everything runs on the game thread. `update` once per frame refills the streamed sources and
// reaps finished voices; in steady state it allocates nothing.
class Mixer {
  public:
    using Clock = std::function<double()>; // monotonic seconds

    // The OpenAL mixer when `enabled` and a device opens (else a line on the console and the
    // silent mixer on the steady clock).
    static std::unique_ptr<Mixer> open(bool enabled);
    // A silent mixer; without a clock it uses the steady clock.
    static std::unique_ptr<Mixer> silent(Clock clock = {});

    virtual ~Mixer() = default;

    virtual bool isSilent() const = 0;

    // Decodes a whole Ogg Vorbis, WAV or FLAC file given as bytes; nothing when it is not one
    // (or has more than two channels). The bytes are not kept.
    virtual std::shared_ptr<const SoundData> newSoundData(std::span<const std::byte> bytes) = 0;
    // Sound data on samples decoded before (possibly on another thread).
    virtual std::shared_ptr<const SoundData> newSoundData(const Pcm& pcm) = 0;
    // A static source on sound data made by this mixer; stopped, volume 1, pitch 1, not looping.
    virtual std::shared_ptr<Source> newSource(std::shared_ptr<const SoundData> data) = 0;
    // A streamed source that owns the decoder and decodes as it plays; looping rewinds it.
    virtual std::shared_ptr<Source> newStreamSource(std::unique_ptr<Decoder> decoder) = 0;
    // A queue source for blocks of this format; depth must be 16, channels 1 or 2.
    virtual std::shared_ptr<QueueSource> newQueueSource(int rate, int depth, int channels) = 0;

    // A new static source on the data at this volume, started; the caller may drop it.
    std::shared_ptr<Source> play(std::shared_ptr<const SoundData> data, float volume);

    virtual void update() = 0;
    // How many voices the mixer holds (playing or paused).
    virtual std::size_t voices() const = 0;
};

} // namespace platform
