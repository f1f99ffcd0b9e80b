// Decoding sound files from bytes: whole (sound data) and block by block (the decoder).
#include "platform/audio/decoder.hpp"
#include "platform/audio/mixer.hpp"
#include "platform_audio/support/sounds.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <numeric>
#include <sndfile.h>

namespace {

using audio_test::Tone;

struct FormatCase {
    const char* file;
    Tone tone;
    double tolerance; // largest difference from the written sine, full scale 1
};

const FormatCase formats[] = {
    {"mono16.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1, 0.3, 440.0, 0.5}, 1.0 / 16384},
    {"stereo24.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_24, 48000, 2, 0.2, 1000.0, 0.8}, 1.0 / 16384},
    {"stereo.flac", {SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 22050, 2, 0.4, 300.0, 0.5}, 1.0 / 16384},
    {"mono.ogg", {SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 1, 0.5, 440.0, 0.5}, 0.02},
};

// Blocks come in order, none longer than asked, together the whole file; the end gives an empty
// block (again and again) and a rewind starts over at the first frame.
TEST(Decoder, ReadsEveryFormatBlockByBlock) {
    for (const auto& f : formats) {
        SCOPED_TRACE(f.file);
        const int blockFrames = 1000;
        auto decoder = platform::Decoder::open(audio_test::writeTone(f.file, f.tone), blockFrames);
        ASSERT_NE(decoder, nullptr);
        EXPECT_EQ(decoder->rate(), f.tone.rate);
        EXPECT_EQ(decoder->channels(), f.tone.channels);
        EXPECT_EQ(decoder->depth(), 16);
        EXPECT_NEAR(decoder->duration(), f.tone.seconds, 1e-9);

        long frame = 0;
        double worst = 0.0;
        int blocks = 0;
        for (auto block = decoder->decode(); !block.empty(); block = decoder->decode()) {
            ++blocks;
            ASSERT_EQ(block.size() % static_cast<std::size_t>(f.tone.channels), 0u);
            const long frames = static_cast<long>(block.size()) / f.tone.channels;
            EXPECT_LE(frames, blockFrames);
            for (long i = 0; i < frames; ++i) {
                for (int c = 0; c < f.tone.channels; ++c) {
                    const double got =
                        block[static_cast<std::size_t>(i * f.tone.channels + c)] / 32768.0;
                    worst = std::max(worst, std::abs(got - audio_test::toneAt(f.tone, frame + i)));
                }
            }
            frame += frames;
        }
        EXPECT_EQ(frame, decoder->frames());
        EXPECT_GE(blocks, static_cast<int>(decoder->frames() / blockFrames));
        EXPECT_LE(worst, f.tolerance);
        EXPECT_TRUE(decoder->decode().empty());

        ASSERT_TRUE(decoder->rewind());
        const auto first = decoder->decode();
        ASSERT_FALSE(first.empty());
        EXPECT_NEAR(first[static_cast<std::size_t>(f.tone.channels) * 10] / 32768.0,
                    audio_test::toneAt(f.tone, 10), f.tolerance);
    }
}

TEST(Decoder, WholeSoundDataKeepsTheFileLength) {
    auto mixer = platform::Mixer::silent();
    for (const auto& f : formats) {
        SCOPED_TRACE(f.file);
        auto data = mixer->newSoundData(audio_test::writeTone(f.file, f.tone));
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->rate(), f.tone.rate);
        EXPECT_EQ(data->channels(), f.tone.channels);
        EXPECT_EQ(data->frames(), std::lround(f.tone.seconds * f.tone.rate));
        EXPECT_NEAR(data->duration(), f.tone.seconds, 1e-9);
    }
}

// Bytes that are no sound file, and files the mixer cannot play, give nothing, for both the
// decoder and the sound data of either mixer.
TEST(Decoder, RefusesWhatItCannotPlay) {
    std::vector<std::byte> garbage(4000);
    std::iota(reinterpret_cast<unsigned char*>(garbage.data()),
              reinterpret_cast<unsigned char*>(garbage.data()) + garbage.size(), 0);
    auto truncated = audio_test::writeTone("whole.ogg", formats[3].tone);
    truncated.resize(40);
    const std::vector<std::vector<std::byte>> refused = {
        {},
        garbage,
        truncated,
        audio_test::writeTone("three.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 3, 0.1}),
    };
    auto silent = platform::Mixer::silent();
    auto real = platform::Mixer::open(true);
    for (std::size_t i = 0; i < refused.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(platform::Decoder::open(refused[i]), nullptr);
        EXPECT_EQ(silent->newSoundData(refused[i]), nullptr);
        EXPECT_EQ(real->newSoundData(refused[i]), nullptr);
    }
}

} // namespace
