/*
 * Hands out a sound file's samples block by block from one reused buffer, which open sizes once
 * from the file's channel count.
 */
#include "platform/audio/decoder.hpp"

#include "platform/audio/sndfile_input.hpp"

#include <algorithm>

namespace platform {

std::unique_ptr<Decoder> Decoder::open(std::vector<std::byte> bytes, int blockFrames) {
    std::unique_ptr<Decoder> decoder(new Decoder());
    decoder->m_bytes = std::move(bytes);
    // The bytes are stored first so that the input can refer to them; m_input is declared after
    // m_bytes and so is destroyed before them.
    decoder->m_input = SndfileInput::open(decoder->m_bytes);
    if (decoder->m_input == nullptr) {
        return nullptr;
    }
    decoder->m_rate = decoder->m_input->rate();
    decoder->m_channels = decoder->m_input->channels();
    decoder->m_frames = std::max<std::int64_t>(decoder->m_input->frames(), 0);
    decoder->m_block.resize(static_cast<std::size_t>(std::max(blockFrames, 1)) *
                            static_cast<std::size_t>(decoder->m_channels));
    return decoder;
}

// Defined here because the unique_ptr needs the complete SndfileInput.
Decoder::~Decoder() = default;

std::span<const std::int16_t> Decoder::decode() {
    const std::int64_t frames = m_input->read(m_block);
    return {m_block.data(),
            static_cast<std::size_t>(frames) * static_cast<std::size_t>(m_channels)};
}

bool Decoder::rewind() {
    return m_input->rewind();
}

} // namespace platform
