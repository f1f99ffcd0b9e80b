#pragma once

#include <cstdint>
#include <span>

namespace platform {

// What every playing thing of the mixer offers. Volume is a gain from 0 (negative values count as
// 0); pitch is a speed factor above 0 (1 is the recorded speed); positions are in the listener's
// space, the listener standing at the origin. `play` starts a stopped voice from its beginning,
// resumes a paused one and leaves a playing one alone.
class Voice {
  public:
    virtual ~Voice() = default;

    virtual void setVolume(float volume) = 0;
    virtual float volume() const = 0;
    virtual void setPitch(float pitch) = 0;
    virtual float pitch() const = 0;
    virtual void setPosition(float x, float y, float z) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() = 0;
};

// A source over a whole sound (static) or over a decoder (streamed, decoded as it plays).
class Source : public Voice {
  public:
    virtual void setLooping(bool looping) = 0;
    virtual bool isLooping() const = 0;
};

// A source fed with blocks of interleaved 16-bit samples by its owner. It plays what was queued and
// runs dry when it has played everything; `play` after new blocks starts it again.
class QueueSource : public Voice {
  public:
    static constexpr int bufferCount = 8;

    // Queues one block (copied); false when no buffer is free or the block is empty.
    virtual bool queue(std::span<const std::int16_t> samples) = 0;
    // How many more blocks `queue` takes now.
    virtual int freeBuffers() = 0;
    // Sample frames played since the source was made or last stopped.
    virtual std::int64_t samplePosition() = 0;
};

} // namespace platform
