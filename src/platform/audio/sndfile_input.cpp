/*
 * Decodes sound held in memory by letting libsndfile pull the encoded bytes through static
 * callbacks. Each callback gets the SndfileInput back as its user pointer, and they share m_at,
 * the offset of the next encoded byte in m_bytes. Callers obtain a reader from open, then take
 * frames with read and start over with rewind.
 */
#include "platform/audio/sndfile_input.hpp"

#include <algorithm>
#include <cstring>

namespace platform {

std::unique_ptr<SndfileInput> SndfileInput::open(std::span<const std::byte> bytes) {
    // Built before the file is opened because libsndfile already calls back into it while it
    // parses the header. On a failed check below, the destructor closes whatever was opened.
    std::unique_ptr<SndfileInput> input(new SndfileInput(bytes));
    SF_VIRTUAL_IO io{&SndfileInput::length, &SndfileInput::seek, &SndfileInput::readBytes, nullptr,
                     &SndfileInput::tell};
    input->m_file = sf_open_virtual(&io, SFM_READ, &input->m_info, input.get());
    if (input->m_file == nullptr) {
        return nullptr;
    }
    if (input->m_info.channels < 1 || input->m_info.channels > 2 || input->m_info.samplerate <= 0) {
        return nullptr;
    }
    // Vorbis decodes to floats that may overshoot full scale; clip them instead of wrapping.
    sf_command(input->m_file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    return input;
}

SndfileInput::~SndfileInput() {
    if (m_file != nullptr) {
        sf_close(m_file);
    }
}

std::int64_t SndfileInput::read(std::span<std::int16_t> out) {
    // Rounds down to whole frames: 4097 values in stereo ask for 2048 frames and leave the last
    // value untouched.
    const sf_count_t frames = static_cast<sf_count_t>(out.size()) / m_info.channels;
    if (frames == 0) {
        return 0;
    }
    const sf_count_t got = sf_readf_short(m_file, out.data(), frames);
    return got > 0 ? got : 0;
}

bool SndfileInput::rewind() {
    return sf_seek(m_file, 0, SEEK_SET) == 0;
}

sf_count_t SndfileInput::length(void* self) {
    return static_cast<sf_count_t>(static_cast<SndfileInput*>(self)->m_bytes.size());
}

sf_count_t SndfileInput::seek(sf_count_t offset, int whence, void* self) {
    auto& input = *static_cast<SndfileInput*>(self);
    const auto size = static_cast<sf_count_t>(input.m_bytes.size());
    sf_count_t base = 0;
    if (whence == SEEK_CUR) {
        base = input.m_at;
    } else if (whence == SEEK_END) {
        base = size;
    }
    const sf_count_t target = base + offset;
    // Standing exactly at the end is allowed; a refused seek leaves m_at as it was.
    if (target < 0 || target > size) {
        return -1;
    }
    input.m_at = target;
    return target;
}

sf_count_t SndfileInput::readBytes(void* out, sf_count_t count, void* self) {
    auto& input = *static_cast<SndfileInput*>(self);
    const auto size = static_cast<sf_count_t>(input.m_bytes.size());
    // Gives what is left when less remains than asked: with 10 bytes left, a request for 64 copies
    // 10, and the next one returns 0.
    const sf_count_t n =
        std::clamp<sf_count_t>(size - input.m_at, 0, std::max<sf_count_t>(count, 0));
    if (n > 0) {
        std::memcpy(out, input.m_bytes.data() + input.m_at, static_cast<std::size_t>(n));
    }
    input.m_at += n;
    return n;
}

sf_count_t SndfileInput::tell(void* self) {
    return static_cast<SndfileInput*>(self)->m_at;
}

} // namespace platform
