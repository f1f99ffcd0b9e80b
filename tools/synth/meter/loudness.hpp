#pragma once

#include <vector>

namespace marbellow::synth {

// EBU R128 measures of interleaved audio (one or two channels).
struct Loudness {
    double integrated = 0; // LUFS, gated as the standard gates; -inf for silence
    double peak = 0;       // highest sample, dBFS
};

// A sound shorter than one 400 ms gating block is measured over one block, as if silence
// followed it, so a click counts by the energy it puts into the ear's window.
Loudness measureLoudness(const std::vector<float>& samples, int channels, int rate);

} // namespace marbellow::synth
