// soundsheet: prints the loudness, peak, spectral centroid and flatness of sound files and draws
// each as <picture folder>/<file stem>.png: the waveform above a spectrogram on a logarithmic
// frequency axis from 30 Hz to 20 kHz. A folder stands for its .ogg files, in name order.
// Usage: soundsheet <picture folder> <sound file or folder>...

#include "loudness.hpp"
#include "spectrum.hpp"
#include "utils/pure/log.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sndfile.h>
#include <stb_image_write.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace marbellow;

namespace {

// Sizes are in pixels, the wave's height and the spectrogram's adding up to the picture's. The
// transform length must stay a power of two, as the FFT in spectrum.cpp halves it down to 1.
constexpr int kWidth = 1000, kWave = 100, kSpectrum = 300;
constexpr std::size_t kFft = 2048;

struct Sound {
    int rate = 0, channels = 0;
    std::vector<float> samples; // interleaved
};

// Returns false when the file cannot be opened, leaving `out` untouched.
bool readSound(const fs::path& file, Sound& out) {
    // libsndfile expects a cleared info struct when it opens a file for reading.
    SF_INFO info{};
    SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info);
    if (!f) {
        return false;
    }
    out.rate = info.samplerate;
    out.channels = info.channels;
    // The read below counts frames, not single values, so the buffer needs room for frames times
    // channels.
    out.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_float(f, out.samples.data(), info.frames);
    sf_close(f);
    return true;
}

// Values outside 0..1 are clamped. At 0.5 the parts are 0.8, 0.2 and 0.6, a violet; at 1 red and
// green are full and blue is 0.4, the pale yellow.
std::array<unsigned char, 3> heat(double v) {
    v = std::clamp(v, 0.0, 1.0);
    // Black through violet and red to pale yellow.
    double r = std::clamp(1.6 * v, 0.0, 1.0);
    double g = std::clamp(1.8 * v - 0.7, 0.0, 1.0);
    double b =
        std::clamp(v < 0.45 ? 1.6 * v : 1.4 - 1.6 * v + std::max(0.0, 3 * v - 2.4), 0.0, 1.0);
    return {static_cast<unsigned char>(255 * r), static_cast<unsigned char>(255 * g),
            static_cast<unsigned char>(255 * b)};
}

// Fills one RGB buffer from top to bottom: rows 0 to 99 hold the waveform, the 300 below the
// spectrogram. `spectra` must hold kFft / 2 bins per frame, taken at `rate`.
void draw(const fs::path& png, const std::vector<float>& mono,
          const std::vector<std::vector<float>>& spectra, int rate) {
    const int height = kWave + kSpectrum;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth * height * 3), 16);
    auto put = [&](int x, int y, std::array<unsigned char, 3> c) {
        std::size_t at = static_cast<std::size_t>((y * kWidth + x) * 3);
        pixels[at] = c[0], pixels[at + 1] = c[1], pixels[at + 2] = c[2];
    };
    std::size_t n = mono.size();
    for (int x = 0; x < kWidth; ++x) {
        // Each column covers its share of the samples, 48 of them for a sound of 48000. A sound
        // shorter than the picture is wide still gives every column one sample.
        std::size_t from = n * x / kWidth, to = std::max(from + 1, n * (x + 1) / kWidth);
        // Starting both at 0 ties each column to the zero line, so the wave is drawn as a filled
        // shape.
        float lo = 0, hi = 0;
        for (std::size_t i = from; i < std::min(to, n); ++i) {
            lo = std::min(lo, mono[i]), hi = std::max(hi, mono[i]);
        }
        // Level 1 maps to row 0 and level -1 to row 99.
        int top = static_cast<int>((1 - hi) * 0.5 * (kWave - 1));
        int bottom = static_cast<int>((1 - lo) * 0.5 * (kWave - 1));
        for (int y = top; y <= bottom; ++y) {
            put(x, y, {120, 200, 255});
        }
        // Drawn after the column, so the centre line stays visible over the wave.
        put(x, kWave / 2, {70, 70, 90});
    }
    // The tiny start value keeps the division below defined for a silent sound.
    double loudest = 1e-20;
    for (const auto& frame : spectra) {
        loudest =
            std::max(loudest, static_cast<double>(*std::max_element(frame.begin(), frame.end())));
    }
    double binHz = static_cast<double>(rate) / kFft;
    for (int x = 0; x < kWidth; ++x) {
        std::size_t f0 = spectra.size() * x / kWidth;
        std::size_t f1 = std::max(f0 + 1, spectra.size() * (x + 1) / kWidth);
        for (int row = 0; row < kSpectrum; ++row) {
            // Equal steps in rows are equal frequency ratios: row 0 starts at 30 Hz and row 150 at
            // about 775 Hz.
            double hz0 = 30 * std::pow(20000.0 / 30, double(row) / kSpectrum);
            double hz1 = 30 * std::pow(20000.0 / 30, double(row + 1) / kSpectrum);
            std::size_t k0 = static_cast<std::size_t>(hz0 / binHz);
            // Low rows are narrower than one bin. At 48 kHz a bin spans 23.4 Hz and row 0 covers
            // 30 to 30.7 Hz, so without the minimum of one bin it would stay empty.
            std::size_t k1 = std::max(k0 + 1, static_cast<std::size_t>(hz1 / binHz));
            double p = 0;
            for (std::size_t f = f0; f < std::min(f1, spectra.size()); ++f) {
                // Rows above half the sample rate find no bins, keep a power of 0 and come out
                // black.
                for (std::size_t k = k0; k < std::min(k1, kFft / 2); ++k) {
                    // The strongest bin is taken rather than the mean, so a brief or narrow tone
                    // is not diluted by its surroundings.
                    p = std::max(p, static_cast<double>(spectra[f][k]));
                }
            }
            // Power is relative to the loudest bin of this file, so colours do not compare levels
            // between pictures. The added 1e-12 bounds silence at -120 dB instead of minus
            // infinity.
            double db = 10 * std::log10(p / loudest + 1e-12);
            // The top 90 dB span the colours: -45 dB gives 0.5, and -90 dB or less is black.
            put(x, height - 1 - row, heat((db + 90) / 90));
        }
    }
    // Marks at 100 Hz, 1 kHz and 10 kHz on the left edge.
    for (double hz : {100.0, 1000.0, 10000.0}) {
        // Inverts the row formula above: 1 kHz lands on row 161, counted from the bottom.
        int row = static_cast<int>(kSpectrum * std::log(hz / 30) / std::log(20000.0 / 30));
        for (int x = 0; x < 12; ++x) {
            put(x, height - 1 - row, {255, 255, 255});
        }
    }
    stbi_write_png(png.c_str(), kWidth, height, 3, pixels.data(), kWidth * 3);
}

} // namespace

// Starts at argument 2, after the picture folder. Files named directly are taken whatever their
// extension; folders are not searched recursively.
std::vector<fs::path> soundFiles(int argc, char** argv) {
    std::vector<fs::path> files;
    for (int a = 2; a < argc; ++a) {
        fs::path given = argv[a];
        if (!fs::is_directory(given)) {
            files.push_back(given);
            continue;
        }
        std::vector<fs::path> inFolder;
        for (const auto& entry : fs::directory_iterator(given)) {
            if (entry.path().extension() == ".ogg") {
                inFolder.push_back(entry.path());
            }
        }
        // Directory iteration has no defined order. Sorting each folder on its own keeps the order
        // of the arguments.
        std::sort(inFolder.begin(), inFolder.end());
        files.insert(files.end(), inFolder.begin(), inFolder.end());
    }
    return files;
}

// Returns 2 for wrong usage, 1 if at least one file could not be read and 0 otherwise. An
// unreadable file is counted and skipped, so the others are still reported.
int main(int argc, char** argv) {
    if (argc < 3) {
        log("usage: soundsheet <picture folder> <sound file or folder>...");
        return 2;
    }
    fs::path folder = argv[1];
    fs::create_directories(folder);
    std::printf("%-24s %8s %8s %10s %9s %8s\n", "file", "LUFS", "peak", "centroid", "flatness",
                "seconds");
    int failed = 0;
    for (const fs::path& file : soundFiles(argc, argv)) {
        Sound s;
        if (!readSound(file, s)) {
            log("soundsheet: cannot read", file.string());
            ++failed;
            continue;
        }
        synth::Loudness loud = synth::measureLoudness(s.samples, s.channels, s.rate);
        std::vector<float> mono(s.samples.size() / s.channels);
        for (std::size_t i = 0; i < mono.size(); ++i) {
            for (int c = 0; c < s.channels; ++c) {
                // Loudness above uses the real channels, while the spectrum and the picture use
                // this average, in which opposite signals in left and right cancel.
                mono[i] += s.samples[i * s.channels + c] / s.channels;
            }
        }
        // A hop of a quarter window, 512 samples, makes neighbouring frames overlap by three
        // quarters.
        auto spectra = synth::powerSpectra(mono, kFft, kFft / 4);
        synth::SpectrumSummary sum = synth::summarise(spectra, s.rate, kFft);
        std::printf("%-24s %8.1f %8.1f %10.0f %9.3f %8.2f\n", file.stem().c_str(), loud.integrated,
                    loud.peak, sum.centroid, sum.flatness, double(mono.size()) / s.rate);
        draw(folder / (file.stem().string() + ".png"), mono, spectra, s.rate);
    }
    return failed ? 1 : 0;
}
