/*
 * Synthesises test songs from functions of time and writes them to disk with libsndfile. writeSong
 * turns the song's format into a libsndfile code, builds the whole song in memory as interleaved
 * floats, then writes it in one call. sine and cosine supply channel functions for it. Failures
 * are reported through gtest checks.
 */
#include "support/music_files.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <sndfile.h>
#include <vector>

namespace marbellow::test {

namespace {

int formatCode(SongFormat format) {
    switch (format) {
    case SongFormat::wav:
        return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    case SongFormat::ogg:
        return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    case SongFormat::flac:
        return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    case SongFormat::mp3:
        return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    }
    return 0;
}

} // namespace

void writeSong(const std::filesystem::path& file, const Song& song) {
    std::filesystem::create_directories(file.parent_path());
    SF_INFO info{};
    info.samplerate = song.rate;
    info.channels = song.right ? 2 : 1;
    info.format = formatCode(song.format);
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    // A fatal check returns from this function only, so the caller carries on after a failed open.
    ASSERT_NE(out, nullptr) << file << ": " << sf_strerror(nullptr);
    // Rounded to whole frames: 0.05 s at 44100 gives 2205, which makes 4410 samples in stereo.
    const auto frames = static_cast<std::size_t>(std::lround(song.seconds * song.rate));
    std::vector<float> samples;
    samples.reserve(frames * static_cast<std::size_t>(info.channels));
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / song.rate;
        // Channels are interleaved, left before right in each frame, as sf_writef_float expects.
        samples.push_back(static_cast<float>(song.left(t)));
        if (song.right) {
            samples.push_back(static_cast<float>(song.right(t)));
        }
    }
    EXPECT_EQ(sf_writef_float(out, samples.data(), static_cast<sf_count_t>(frames)),
              static_cast<sf_count_t>(frames));
    sf_close(out);
}

std::function<double(double)> sine(double hertz, double amplitude) {
    return [=](double t) { return amplitude * std::sin(2 * std::numbers::pi * hertz * t); };
}

std::function<double(double)> cosine(double hertz, double amplitude) {
    return [=](double t) { return amplitude * std::cos(2 * std::numbers::pi * hertz * t); };
}

} // namespace marbellow::test
