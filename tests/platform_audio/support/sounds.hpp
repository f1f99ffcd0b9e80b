#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace audio_test {

// The folder for this family's files under the build's artifacts.
std::filesystem::path artifacts();

struct Tone {
    int format; // a libsndfile major and minor format
    int rate = 44100;
    int channels = 1;
    double seconds = 0.5;
    double hertz = 440.0;
    double amplitude = 0.5;
};

// Writes the sine tone as a file under the artifacts and gives its bytes.
std::vector<std::byte> writeTone(const std::string& name, const Tone& tone);

// The value of the sine tone at a frame, as it was written.
double toneAt(const Tone& tone, long frame);

} // namespace audio_test
