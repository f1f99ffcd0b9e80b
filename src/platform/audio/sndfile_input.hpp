#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sndfile.h>
#include <span>

namespace platform {

// Reads an encoded sound file (Ogg Vorbis, WAV, FLAC) out of bytes in memory through libsndfile's
// virtual I/O. The bytes must stay where they are for the reader's whole life.
class SndfileInput {
  public:
    // Nothing when libsndfile cannot read the bytes or the file has other than 1 or 2 channels.
    static std::unique_ptr<SndfileInput> open(std::span<const std::byte> bytes);
    ~SndfileInput();

    SndfileInput(const SndfileInput&) = delete;
    SndfileInput& operator=(const SndfileInput&) = delete;

    int rate() const { return m_info.samplerate; }
    int channels() const { return m_info.channels; }
    std::int64_t frames() const { return m_info.frames; }

    // Reads up to out.size() / channels() whole frames of 16-bit samples; gives the frames read.
    std::int64_t read(std::span<std::int16_t> out);
    bool rewind();

  private:
    explicit SndfileInput(std::span<const std::byte> bytes) : m_bytes(bytes) {}

    static sf_count_t length(void* self);
    static sf_count_t seek(sf_count_t offset, int whence, void* self);
    static sf_count_t readBytes(void* out, sf_count_t count, void* self);
    static sf_count_t tell(void* self);

    std::span<const std::byte> m_bytes;
    sf_count_t m_at = 0;
    SF_INFO m_info{};
    SNDFILE* m_file = nullptr;
};

} // namespace platform
