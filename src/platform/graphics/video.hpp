#pragma once

#include "platform/graphics/texture.hpp"

#include <memory>
#include <string>

namespace platform {

class Mixer;

// An Ogg Theora clip, with its Vorbis sound when it has one, decoded as it plays. Its clock is the
// frame clock: `advance` moves it on and shows the frame due then. It is drawn like an image of
// the clip's picture size; before the first frame is due it shows black. A GL context must be
// current; the sound plays through a queue source of the mixer.
class Video final : public Texture {
  public:
    // Nothing when the bytes hold no readable Theora stream.
    static std::unique_ptr<Video> open(std::string bytes, Mixer& mixer);
    ~Video() override;

    void play();
    void pause();
    bool isPlaying() const;
    // Every frame shown and every sample played.
    bool finished() const;
    // Seconds played.
    double time() const;
    void setVolume(float volume);

    // Moves the clip's clock on while it plays: decodes the frames due, shows the last of them and
    // keeps its sound fed.
    void advance(double seconds);

  private:
    struct Impl;
    Video();
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
