#pragma once

#include <AL/al.h>
#include <AL/alc.h>
#include <cstddef>
#include <memory>
#include <vector>

namespace platform {

// A voice the device holds while it plays: `tick` runs once per mixer update and tells whether the
// voice still needs holding. `held` is false when the device's reference is the only one left.
class AlVoice : public std::enable_shared_from_this<AlVoice> {
  public:
    virtual ~AlVoice() = default;
    virtual bool tick(bool held) = 0;

  private:
    friend class AlDevice;
    bool m_enlisted = false;
};

// The OpenAL device and context, shared by the mixer, its sources and its sound data, so the
// context stays current until the last of them is gone. It recycles source names and holds the
// voices that play.
class AlDevice {
  public:
    // Nothing (and a console line with the reason) when no device or context can be made.
    static std::shared_ptr<AlDevice> open();
    ~AlDevice();

    AlDevice(const AlDevice&) = delete;
    AlDevice& operator=(const AlDevice&) = delete;

    // A source name reset to defaults; 0 when OpenAL has no more sources (calls on 0 do nothing).
    ALuint acquireSource();
    void releaseSource(ALuint source);

    // Holds the voice until its `tick` says it has ended; nothing after `close`.
    void enlist(AlVoice& voice);
    void update();
    std::size_t voices() const { return m_voices.size(); }
    // The mixer has ended: let go of every voice and hold no more.
    void close();

  private:
    AlDevice(ALCdevice* device, ALCcontext* context);

    ALCdevice* m_device;
    ALCcontext* m_context;
    bool m_open = true;
    std::vector<ALuint> m_freeSources;
    std::vector<std::shared_ptr<AlVoice>> m_voices;
};

// Clears OpenAL's error flag before a call that is checked with alSucceeded.
inline void alClearError() {
    alGetError();
}
inline bool alSucceeded() {
    return alGetError() == AL_NO_ERROR;
}

} // namespace platform
