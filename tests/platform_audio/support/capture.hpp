#pragma once

#include "platform/audio/mixer.hpp"

#include <filesystem>
#include <vector>

namespace audio_test {

// Every OpenAL device this test program opens writes what it plays to one WAV file (OpenAL Soft's
// `wave` backend, chosen before the first device opens). A capture holds one device's output.
struct Capture {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples; // interleaved

    long frames() const { return static_cast<long>(samples.size()) / channels; }
    // RMS of one channel over frames [from, to).
    double rms(int channel, long from, long to) const;
    // The highest RMS of any channel over frames [from, to).
    double loudest(long from, long to) const;
    // Seconds during which the output carries sound (10 ms windows above the threshold RMS).
    double audibleSeconds(double threshold) const;
    // The first frame of the first window above the threshold; -1 when none.
    long firstAudible(double threshold) const;
};

// The file the wave backend writes; a device does not open when it cannot be written.
std::filesystem::path captureFile();
// A real mixer on the wave backend.
std::unique_ptr<platform::Mixer> openCapturingMixer();
// Ends the mixer (every source must be gone), keeps the WAV under the given name and reads it.
Capture finishCapture(std::unique_ptr<platform::Mixer> mixer, const std::string& keepAs);
// Updates the mixer every 5 ms for this many seconds.
void run(platform::Mixer& mixer, double seconds);

} // namespace audio_test
