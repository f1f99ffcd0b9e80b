// A clip's own sound, played by the real mixer through the video, captured and measured.
#include "clip_writer.hpp"
#include "platform/graphics/video.hpp"
#include "platform/window.hpp"
#include "platform_audio/support/capture.hpp"
#include "platform_audio/support/sounds.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <sndfile.h>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kSeconds = 1.0, kAmplitude = 0.5, kQuiet = 0.01;

// One second of a 440 Hz tone under ten grey frames.
std::string toneClip() {
    videomaker::ClipWriter writer({64, 48, 10, kRate});
    std::vector<float> tone(static_cast<std::size_t>(kRate * kSeconds));
    for (std::size_t i = 0; i < tone.size(); ++i) {
        tone[i] = static_cast<float>(
            kAmplitude * std::sin(2 * std::numbers::pi * 440.0 * static_cast<double>(i) / kRate));
    }
    writer.addSound(tone);
    platform::ImageData frame{64, 48, std::vector<unsigned char>(64 * 48 * 4, 128)};
    for (int i = 0; i < 10; ++i) {
        writer.addFrame(frame);
    }
    return writer.finish();
}

// Seconds of the longest quiet stretch between the first and the last sound of the capture.
double longestQuietInside(const audio_test::Capture& capture) {
    const long window = capture.rate / 100;
    long first = -1, last = -1;
    std::vector<bool> quiet;
    for (long at = 0; at + window <= capture.frames(); at += window) {
        const bool silent = capture.loudest(at, at + window) < kQuiet;
        quiet.push_back(silent);
        if (!silent) {
            first = first < 0 ? static_cast<long>(quiet.size()) - 1 : first;
            last = static_cast<long>(quiet.size()) - 1;
        }
    }
    long longest = 0, run = 0;
    for (long i = first; i >= 0 && i <= last; ++i) {
        run = quiet[static_cast<std::size_t>(i)] ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest * 0.01;
}

// The level of the same tone played by an ordinary source at the volume, where the clip's sound
// plays.
double referenceLevel(float volume) {
    const audio_test::Tone tone{
        SF_FORMAT_WAV | SF_FORMAT_PCM_16, kRate, 1, kSeconds, 440.0, kAmplitude};
    auto mixer = audio_test::openCapturingMixer();
    {
        auto source =
            mixer->newSource(mixer->newSoundData(audio_test::writeTone("tone.wav", tone)));
        source->setVolume(volume);
        source->play();
        audio_test::run(*mixer, kSeconds + 0.2);
    }
    const audio_test::Capture capture =
        audio_test::finishCapture(std::move(mixer), "video_reference.wav");
    const long start = capture.firstAudible(kQuiet), tenth = capture.rate / 10;
    return capture.loudest(start + tenth, start + 3 * tenth);
}

// Played and paused half way, then resumed: the whole tone is heard once, at the level of an
// ordinary source at that volume, silent while paused, and the clip ends when its sound has
// played.
TEST(VideoSound, TheClipsToneIsHeardWholeAtItsVolumeAcrossAPause) {
    auto window = platform::Window::create({"video", false, true, 0, 0, 64, 48});
    const double reference = referenceLevel(0.5f);
    auto mixer = audio_test::openCapturingMixer();
    {
        auto video = platform::Video::open(toneClip(), *mixer);
        ASSERT_TRUE(video);
        video->setVolume(0.5f);
        video->play();
        auto run = [&](double seconds) {
            for (double t = 0; t < seconds; t += 0.01) {
                video->advance(0.01);
                audio_test::run(*mixer, 0.01);
            }
        };
        run(0.5);
        video->pause();
        audio_test::run(*mixer, 0.4);
        video->play();
        run(1.0);
        EXPECT_TRUE(video->finished());
    }
    const audio_test::Capture capture = audio_test::finishCapture(std::move(mixer), "video.wav");
    EXPECT_NEAR(capture.audibleSeconds(kQuiet), kSeconds, 0.15);
    const long start = capture.firstAudible(kQuiet);
    ASSERT_GE(start, 0);
    const long tenth = capture.rate / 10;
    EXPECT_NEAR(capture.loudest(start + tenth, start + 3 * tenth), reference, 0.1 * reference);
    // The pause is a quiet stretch inside the tone; where it falls depends on how fast the loop
    // above ran, so it is looked for rather than expected at a time.
    EXPECT_GT(longestQuietInside(capture), 0.2) << "not paused";
}

} // namespace
