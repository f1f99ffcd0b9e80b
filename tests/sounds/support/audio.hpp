#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace sounds {

// A sound file decoded whole, interleaved.
struct Decoded {
    bool ok = false;
    int rate = 0;
    int channels = 0;
    std::size_t frames = 0;
    std::vector<float> samples;
    float at(std::size_t frame, int channel) const { return samples[frame * channels + channel]; }
};

Decoded decode(const std::filesystem::path& file);

double toDb(double amplitude);
double peakDb(const Decoded& d);
double rmsDb(const Decoded& d);

// Loudest sample of either channel at every frame.
std::vector<float> envelopeOf(const Decoded& d);
// The longest run of frames below the level (dBFS), counted around the end when `circular`.
std::size_t longestQuiet(const Decoded& d, double belowDb, bool circular);

// How a loop joins its end to its start, per the worse channel. The jump is the step from the
// last frame to the first against the largest step among the 256 frames on either side; the
// roughness is the energy of the sample-to-sample difference (the top of the spectrum) in a
// window across the seam against the roughest window elsewhere in the loop, so that a drum hit
// on the first beat counts as music and a click on top of it does not.
struct Seam {
    double jumpRatio = 0;
    double roughRatio = 0;
};
Seam measureSeam(const Decoded& d);

// The game data tree the build made, the source tree, and the names of the files of a folder.
std::filesystem::path dataDir();
std::filesystem::path sourceDir();
std::vector<std::string> stems(const std::filesystem::path& folder);

// The sound group of a file stem, as the game forms it.
std::string groupOf(const std::string& stem);

} // namespace sounds
