#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace platform {

class SndfileInput;

// Reads an Ogg Vorbis, WAV or FLAC file block by block as interleaved 16-bit samples. The decoder
// owns the file's bytes. Blocks are always 16-bit, whatever the file holds, so `depth` is 16.
class Decoder {
  public:
    static constexpr int defaultBlockFrames = 4096;

    // Nothing when the bytes are not a readable sound file with one or two channels.
    static std::unique_ptr<Decoder> open(std::vector<std::byte> bytes,
                                         int blockFrames = defaultBlockFrames);
    ~Decoder();

    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    double duration() const { return static_cast<double>(m_frames) / m_rate; }
    int rate() const { return m_rate; }
    int depth() const { return 16; }
    int channels() const { return m_channels; }
    std::int64_t frames() const { return m_frames; }

    // The next block, up to blockFrames frames, interleaved; empty at the end of the file. The
    // samples stay valid until the next call of `decode` or `rewind`.
    std::span<const std::int16_t> decode();
    // Goes back to the first frame; false when the file cannot seek.
    bool rewind();

  private:
    Decoder() = default;

    std::vector<std::byte> m_bytes;
    std::unique_ptr<SndfileInput> m_input;
    std::vector<std::int16_t> m_block;
    std::int64_t m_frames = 0;
    int m_rate = 0;
    int m_channels = 0;
};

} // namespace platform
