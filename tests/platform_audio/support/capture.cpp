/*
 * Records what the mixer plays and measures it. The environment below directs OpenAL Soft to a WAV
 * file; a test then opens a mixer, drives it in real time with `run`, and hands it to
 * `finishCapture`, which ends it and loads the samples. The level searches step through those
 * samples in windows of a hundredth of a second. Captures share one output file, so one must be
 * finished before the next mixer opens.
 */
#include "platform_audio/support/capture.hpp"

#include "platform_audio/support/sounds.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <stdexcept>
#include <thread>

namespace audio_test {

std::filesystem::path captureFile() {
    return artifacts() / "capture.wav";
}

namespace {

// Chooses the wave backend before any test opens a device: OpenAL Soft reads its configuration
// once per process. No limiter or dither, so levels come out as mixed.
class WaveBackend : public ::testing::Environment {
  public:
    void SetUp() override {
        const auto conf = artifacts() / "alsoft.conf";
        std::ofstream out(conf);
        out << "[general]\ndrivers = wave\nchannels = stereo\nfrequency = 44100\n"
               "sample-type = float32\noutput-limiter = false\ndither = false\n"
               "[wave]\nfile = "
            << captureFile().string() << "\n";
        // Closing flushes the text to disk before OpenAL Soft is pointed at the file.
        out.close();
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
    }
};

// Registered during static initialisation, so `SetUp` runs before the first test. GoogleTest owns
// the environment and deletes it.
[[maybe_unused]] const auto* const waveBackend =
    ::testing::AddGlobalTestEnvironment(new WaveBackend);

} // namespace

std::unique_ptr<platform::Mixer> openCapturingMixer() {
    auto mixer = platform::Mixer::open(true);
    if (mixer->isSilent()) {
        throw std::runtime_error("the wave backend did not open");
    }
    return mixer;
}

Capture finishCapture(std::unique_ptr<platform::Mixer> mixer, const std::string& keepAs) {
    // The device has to close before the copy, because closing completes the lengths in the WAV
    // header. A source still alive would keep it open.
    mixer.reset();
    const auto kept = artifacts() / keepAs;
    std::filesystem::copy_file(captureFile(), kept,
                               std::filesystem::copy_options::overwrite_existing);
    SF_INFO info{};
    SNDFILE* file = sf_open(kept.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        throw std::runtime_error("cannot read the capture " + kept.string());
    }
    Capture capture{info.samplerate, info.channels, {}};
    capture.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_float(file, capture.samples.data(), info.frames);
    sf_close(file);
    return capture;
}

void run(platform::Mixer& mixer, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        mixer.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

double Capture::rms(int channel, long from, long to) const {
    double sum = 0.0;
    for (long i = from; i < to; ++i) {
        const double v = samples[static_cast<std::size_t>(i * channels + channel)];
        sum += v * v;
    }
    // An empty range counts as silence, which also avoids dividing by zero.
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// Takes the maximum, not the mean, so sound in one channel alone keeps its full level.
double Capture::loudest(long from, long to) const {
    double level = 0.0;
    for (int c = 0; c < channels; ++c) {
        level = std::max(level, rms(c, from, to));
    }
    return level;
}

// At 44100 Hz a window is 441 frames, and 50 loud windows give 0.5 s. A tail shorter than a window
// is not counted.
double Capture::audibleSeconds(double threshold) const {
    const long window = rate / 100;
    long loud = 0;
    for (long at = 0; at + window <= frames(); at += window) {
        if (loudest(at, at + window) > threshold) {
            ++loud;
        }
    }
    return static_cast<double>(loud) / 100.0;
}

// The result is a window's start, so it can precede the sound: at 44100 Hz, a tone starting at
// frame 500 can give 441.
long Capture::firstAudible(double threshold) const {
    const long window = rate / 100;
    for (long at = 0; at + window <= frames(); at += window) {
        if (loudest(at, at + window) > threshold) {
            return at;
        }
    }
    return -1;
}

} // namespace audio_test
