/*
 * Measures how a mono signal's power is spread over frequency. powerSpectra cuts the signal into
 * overlapping windowed frames and transforms each one; summarise condenses those frames into one
 * centroid and one flatness. Both must be given the same transform size, since it sets the width
 * of a bin.
 */
#include "spectrum.hpp"

#include <cmath>
#include <complex>

namespace marbellow::synth {

namespace {

// Transforms in place without scaling; the length must be a power of two.
void fft(std::vector<std::complex<double>>& a) {
    std::size_t n = a.size();
    // Puts the values in bit-reversed order, with j counting from the top bit down: for length 8,
    // index 1 swaps with 4 and 3 with 6. Testing i < j swaps each pair only once.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(a[i], a[j]);
        }
    }
    // Merges transforms of half the length in pairs until one spans the whole array.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        std::complex<double> step = std::polar(1.0, -2 * M_PI / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1;
            for (std::size_t k = 0; k < len / 2; ++k) {
                std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

} // namespace

std::vector<std::vector<float>> powerSpectra(const std::vector<float>& mono, std::size_t size,
                                             std::size_t hop) {
    std::vector<double> window(size);
    for (std::size_t i = 0; i < size; ++i) {
        // A Hann window fades the frame's edges, which limits leakage between bins.
        window[i] = 0.5 - 0.5 * std::cos(2 * M_PI * static_cast<double>(i) / size);
    }
    std::vector<std::vector<float>> out;
    std::vector<std::complex<double>> buffer(size);
    // A sound shorter than a frame still gives one, padded with zeros. In longer ones a rest too
    // short for another full frame is left out: 5000 samples with size 2048 and hop 512 end at
    // 4608.
    for (std::size_t start = 0; start + size <= mono.size() || start == 0; start += hop) {
        for (std::size_t i = 0; i < size; ++i) {
            double x = start + i < mono.size() ? mono[start + i] : 0.0;
            buffer[i] = x * window[i];
        }
        fft(buffer);
        std::vector<float>& power = out.emplace_back(size / 2);
        for (std::size_t k = 0; k < size / 2; ++k) {
            power[k] = static_cast<float>(std::norm(buffer[k]));
        }
        if (start + size >= mono.size()) {
            break;
        }
    }
    return out;
}

SpectrumSummary summarise(const std::vector<std::vector<float>>& spectra, int rate,
                          std::size_t size) {
    double binHz = static_cast<double>(rate) / size;
    // Limits the summary to about 50 Hz to 16 kHz: bins 3 to 681 at 48 kHz and size 2048.
    std::size_t lo = static_cast<std::size_t>(50 / binHz) + 1;
    std::size_t hi = std::min(size / 2, static_cast<std::size_t>(16000 / binHz));
    double weightedCentroid = 0, weightedFlatness = 0, totalPower = 0;
    for (const std::vector<float>& power : spectra) {
        double sum = 0, logSum = 0, moment = 0;
        for (std::size_t k = lo; k < hi; ++k) {
            // Keeps the logarithm finite for empty bins.
            double p = power[k] + 1e-20;
            sum += p;
            logSum += std::log(p);
            moment += p * k * binHz;
        }
        if (sum < 1e-12) {
            continue;
        }
        double bins = static_cast<double>(hi - lo);
        weightedCentroid += moment;
        // Flatness is the geometric mean over the arithmetic mean, 1 for equal bins and near 0 for
        // a pure tone. It is weighted by the frame's power so quiet frames count little; `moment`
        // already carries that weight.
        weightedFlatness += sum * std::exp(logSum / bins) / (sum / bins);
        totalPower += sum;
    }
    if (totalPower <= 0) {
        return {};
    }
    return {weightedCentroid / totalPower, weightedFlatness / totalPower};
}

} // namespace marbellow::synth
