/*
 * Decodes a sound file to interleaved floats and measures it: levels in dB, stretches of quiet,
 * and how a loop's end meets its start. The measures use only the decoded samples, so a test can
 * also give them a tone built in memory. The folders come from environment variables, with
 * fallbacks relative to the working folder, and group names come from the game's own code, so that
 * tests and game agree on them.
 */
#include "audio.hpp"

#include "core/audio/sfx.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sndfile.h>

namespace sounds {

Decoded decode(const std::filesystem::path& file) {
    Decoded d;
    SF_INFO info{};
    SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info);
    if (!f) {
        return d;
    }
    d.rate = info.samplerate;
    d.channels = info.channels;
    d.samples.resize(static_cast<std::size_t>(info.frames) * info.channels);
    sf_count_t read = sf_readf_float(f, d.samples.data(), info.frames);
    sf_close(f);
    d.frames = static_cast<std::size_t>(read);
    // The buffer was sized by the header's frame count; cutting it to the frames really read keeps
    // its size at frames * channels.
    d.samples.resize(d.frames * d.channels);
    // A short read or an empty file leaves `ok` false even though the other fields are filled.
    d.ok = read == info.frames && read > 0;
    return d;
}

double toDb(double amplitude) {
    // The lower bound keeps digital silence finite, at -240 dB, since the logarithm of 0 is minus
    // infinity.
    return 20 * std::log10(std::max(amplitude, 1e-12));
}

double peakDb(const Decoded& d) {
    float peak = 0;
    for (float s : d.samples) {
        peak = std::max(peak, std::abs(s));
    }
    return toDb(peak);
}

double rmsDb(const Decoded& d) {
    double energy = 0;
    for (float s : d.samples) {
        energy += double(s) * s;
    }
    return toDb(std::sqrt(energy / std::max<std::size_t>(d.samples.size(), 1)));
}

std::vector<float> envelopeOf(const Decoded& d) {
    std::vector<float> env(d.frames);
    for (std::size_t i = 0; i < d.frames; ++i) {
        for (int c = 0; c < d.channels; ++c) {
            env[i] = std::max(env[i], std::abs(d.at(i, c)));
        }
    }
    return env;
}

std::size_t longestQuiet(const Decoded& d, double belowDb, bool circular) {
    std::vector<float> env = envelopeOf(d);
    float floor = static_cast<float>(std::pow(10.0, belowDb / 20));
    // Two passes join the quiet at the end to that at the start: 100 quiet frames at the tail and
    // 50 at the head count as 150. A wholly silent sound would count twice, hence the cap on
    // return.
    std::size_t span = circular ? 2 * env.size() : env.size();
    std::size_t run = 0, longest = 0;
    for (std::size_t i = 0; i < span; ++i) {
        run = env[i % env.size()] < floor ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return std::min(longest, env.size());
}

Seam measureSeam(const Decoded& d) {
    Seam worst;
    const long n = static_cast<long>(d.frames);
    constexpr long kSide = 256, kWindow = 512;
    for (int c = 0; c < d.channels; ++c) {
        auto x = [&](long i) {
            // The remainder of a negative number is negative in C++, so n is added before the
            // second one: with n = 1000, frame -1 becomes 999, the last.
            return double(d.at(static_cast<std::size_t>(((i % n) + n) % n), c));
        };
        // The lower bound keeps near silence around the seam from turning a tiny step into a huge
        // ratio, or a division by 0.
        double neighbour = 1e-4;
        for (long i = 1; i <= kSide; ++i) {
            // The steps start at x(1) - x(0) and x(-1) - x(-2), which leaves out the step across
            // the seam; including it would hold the ratio at 1 or below.
            neighbour = std::max(neighbour, std::abs(x(i) - x(i - 1)));
            neighbour = std::max(neighbour, std::abs(x(-i) - x(-i - 1)));
        }
        double jump = std::abs(x(0) - x(-1));
        auto rough = [&](long centre) {
            double e = 0;
            for (long i = centre - kWindow / 2; i < centre + kWindow / 2; ++i) {
                double step = x(i) - x(i - 1);
                e += step * step;
            }
            return e;
        };
        double besides = 1e-9;
        // Starting at 1 and stopping before the last window keeps these windows clear of the one
        // around frame 0, so the seam is never compared with itself.
        for (long k = 1; (k + 1) * kWindow < n; ++k) {
            besides = std::max(besides, rough(k * kWindow));
        }
        worst.jumpRatio = std::max(worst.jumpRatio, jump / neighbour);
        worst.roughRatio = std::max(worst.roughRatio, rough(0) / besides);
    }
    return worst;
}

std::filesystem::path dataDir() {
    const char* data = std::getenv("MARBELLOW_DATA");
    return data ? data : "build/data";
}

std::filesystem::path sourceDir() {
    // The fixtures live in tests/fixtures of the source tree.
    const char* fixtures = std::getenv("MARBELLOW_FIXTURES");
    // Two levels up from the fixtures: /a/tests/fixtures gives /a.
    return fixtures ? std::filesystem::path(fixtures).parent_path().parent_path() : ".";
}

std::vector<std::string> stems(const std::filesystem::path& folder) {
    std::vector<std::string> out;
    if (!std::filesystem::is_directory(folder)) {
        return out;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".ogg") {
            out.push_back(entry.path().stem().string());
        }
    }
    // The order of a directory listing is unspecified; sorting makes runs repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

std::string groupOf(const std::string& stem) {
    return std::string(marbellow::Sfx::groupName(stem));
}

} // namespace sounds
