/*
 * Makes sine tones as real encoded files. `writeTone` fills a buffer from `toneAt`, lets
 * libsndfile encode it to disk and reads the file back as raw bytes, so a test can compare decoded
 * samples with the same formula.
 */
#include "platform_audio/support/sounds.hpp"

#include "support/artifacts.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numbers>
#include <sndfile.h>
#include <stdexcept>

namespace audio_test {

std::filesystem::path artifacts() {
    const std::filesystem::path dir = marbellow::test::artifactsFolder() / "audio";
    std::filesystem::create_directories(dir);
    return dir;
}

// At 440 Hz and 44100 frames a second a cycle lasts about 100 frames, so frame 25 is close to the
// peak, `amplitude`.
double toneAt(const Tone& tone, long frame) {
    return tone.amplitude * std::sin(2.0 * std::numbers::pi * tone.hertz * frame / tone.rate);
}

std::vector<std::byte> writeTone(const std::string& name, const Tone& tone) {
    const auto path = artifacts() / name;
    SF_INFO info{};
    info.samplerate = tone.rate;
    info.channels = tone.channels;
    info.format = tone.format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        throw std::runtime_error("cannot write " + path.string() + ": " + sf_strerror(nullptr));
    }
    // Rounds, since a product just below a whole number would lose a frame if truncated.
    const long frames = std::lround(tone.seconds * tone.rate);
    std::vector<float> samples(static_cast<std::size_t>(frames * tone.channels));
    for (long i = 0; i < frames; ++i) {
        for (int c = 0; c < tone.channels; ++c) {
            samples[static_cast<std::size_t>(i * tone.channels + c)] =
                static_cast<float>(toneAt(tone, i));
        }
    }
    sf_writef_float(file, samples.data(), frames);
    // Closing finishes the headers and flushes the data, so it must come before the file is read
    // back.
    sf_close(file);
    std::ifstream in(path, std::ios::binary);
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> bytes(chars.size());
    std::transform(chars.begin(), chars.end(), bytes.begin(),
                   [](char c) { return static_cast<std::byte>(c); });
    return bytes;
}

} // namespace audio_test
