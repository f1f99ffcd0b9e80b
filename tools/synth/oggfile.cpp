#include "oggfile.hpp"

#include "dsp.hpp"
#include "utils/pure/error.hpp"

#include <algorithm>
#include <filesystem>
#include <sndfile.h>

namespace marbellow::synth {

void writeOgg(const std::string& path, const Audio& audio) {
    std::string partial = path + ".part";
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = audio.channels;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* file = sf_open(partial.c_str(), SFM_WRITE, &info);
    if (!file) {
        throw GameError(path + ": " + sf_strerror(nullptr));
    }
    double quality = 0.5;
    sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    sf_count_t frames = static_cast<sf_count_t>(audio.samples.size() / audio.channels);
    // The Vorbis encoder takes its input buffer on the stack: a long loop handed over in one
    // call overflows it, so the frames go in blocks.
    constexpr sf_count_t kBlock = 8192;
    sf_count_t written = 0;
    for (sf_count_t at = 0; at < frames; at += kBlock) {
        sf_count_t n = std::min(kBlock, frames - at);
        written += sf_writef_float(file, audio.samples.data() + at * audio.channels, n);
    }
    sf_close(file);
    if (written != frames) {
        std::filesystem::remove(partial);
        throw GameError(path + ": short write");
    }
    std::filesystem::rename(partial, path);
}

} // namespace marbellow::synth
