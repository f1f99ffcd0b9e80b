#pragma once

#include "platform/graphics/image.hpp"

#include <memory>
#include <span>
#include <string>

namespace videomaker {

struct ClipFormat {
    int width = 320;
    int height = 240;
    int fps = 25;
    int sampleRate = 0; // 0: a clip without sound; else mono sound at this rate
};

// Writes an Ogg file of a Theora picture stream and, when the format has a sample rate, a mono
// Vorbis sound stream, the pages of both in time order.
class ClipWriter {
  public:
    explicit ClipWriter(const ClipFormat& format);
    ~ClipWriter();
    ClipWriter(const ClipWriter&) = delete;
    ClipWriter& operator=(const ClipWriter&) = delete;

    // One frame of the format's size, RGBA rows from the top; the alpha is ignored.
    void addFrame(const platform::ImageData& frame);
    // Samples from -1 to 1, appended to the sound.
    void addSound(std::span<const float> samples);
    // The file's bytes; the writer takes nothing more after it.
    std::string finish();

  private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace videomaker
