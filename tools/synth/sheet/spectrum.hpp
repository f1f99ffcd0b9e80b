#pragma once

#include <cstddef>
#include <vector>

namespace marbellow::synth {

// Short-time power spectra of a mono signal: frames of `size` samples (a power of two) under a
// Hann window, `hop` samples apart. Each frame holds size / 2 bins of power, bin k at
// k * rate / size Hz.
std::vector<std::vector<float>> powerSpectra(const std::vector<float>& mono, std::size_t size,
                                             std::size_t hop);

// Measures of the whole sound from its spectra: the power-weighted mean frequency (Hz) and the
// spectral flatness (geometric over arithmetic mean power, 0 for a pure tone, near 1 for white
// noise), both over 50 Hz to 16 kHz and weighed by each frame's power.
struct SpectrumSummary {
    double centroid = 0;
    double flatness = 0;
};
SpectrumSummary summarise(const std::vector<std::vector<float>>& spectra, int rate,
                          std::size_t size);

} // namespace marbellow::synth
