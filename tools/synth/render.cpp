#include "render.hpp"

#include "sequence.hpp"
#include "voice.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

namespace marbellow::synth {

namespace {

struct Stereo {
    std::vector<float> left, right;
    explicit Stereo(std::size_t n) : left(n, 0.0f), right(n, 0.0f) {}
    std::size_t size() const { return left.size(); }
};

void mixVoice(const std::vector<float>& voice, long start, double pan, bool wrap, Stereo& mix) {
    double angle = (std::clamp(pan, -1.0, 1.0) + 1) * kPi / 4;
    float gl = static_cast<float>(std::cos(angle) * std::sqrt(2.0));
    float gr = static_cast<float>(std::sin(angle) * std::sqrt(2.0));
    long n = static_cast<long>(mix.size());
    for (std::size_t i = 0; i < voice.size(); ++i) {
        long at = start + static_cast<long>(i);
        if (wrap) {
            at = ((at % n) + n) % n;
        } else if (at < 0 || at >= n) {
            continue;
        }
        mix.left[at] += voice[i] * gl;
        mix.right[at] += voice[i] * gr;
    }
}

void addReverb(const Recipe& r, Stereo& mix) {
    Reverb room(r.reverbSize, r.reverbDamp);
    std::size_t n = mix.size();
    // A loop runs through the room twice: the first pass leaves the tail of its end ringing
    // into the start of the second, which is the one kept.
    std::size_t passes = r.loop ? 2 : 1;
    std::vector<float> wetL(n), wetR(n);
    for (std::size_t pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < n; ++i) {
            room.process(0.5f * (mix.left[i] + mix.right[i]), wetL[i], wetR[i]);
        }
    }
    float mixGain = static_cast<float>(3 * r.reverbMix);
    for (std::size_t i = 0; i < n; ++i) {
        mix.left[i] += wetL[i] * mixGain;
        mix.right[i] += wetR[i] * mixGain;
    }
}

// Above half the ceiling, peaks bend smoothly toward the ceiling and never reach it.
float limit(float x, float ceiling) {
    float knee = ceiling * 0.5f;
    float a = std::abs(x);
    if (a <= knee) {
        return x;
    }
    float bent = knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee));
    return std::copysign(bent, x);
}

void normalise(const Recipe& r, std::vector<float>& samples) {
    double peak = 0, energy = 0;
    for (float s : samples) {
        peak = std::max(peak, double(std::abs(s)));
        energy += double(s) * s;
    }
    if (peak <= 0) {
        return;
    }
    double ceiling = std::pow(10.0, r.level / 20);
    double loudness = r.loudness != 0 ? r.loudness : (r.folder == "loops" ? -20.0 : 0.0);
    if (loudness == 0) {
        double g = ceiling / peak;
        for (float& s : samples) {
            s = static_cast<float>(s * g);
        }
        return;
    }
    double rms = std::sqrt(energy / samples.size());
    double g = std::pow(10.0, loudness / 20) / rms;
    for (float& s : samples) {
        s = limit(static_cast<float>(s * g), static_cast<float>(ceiling));
    }
}

// A one-shot ends where it falls below -60 dBFS for good, plus a breath of 20 ms.
void trimTail(Audio& audio) {
    const float floor = 1e-3f;
    std::size_t last = 0;
    for (std::size_t i = 0; i < audio.samples.size(); ++i) {
        if (std::abs(audio.samples[i]) > floor) {
            last = i / audio.channels;
        }
    }
    std::size_t keep = std::min(audio.samples.size() / audio.channels, last + 1 + kRate / 50);
    audio.samples.resize(keep * audio.channels);
}

} // namespace

Audio render(const Recipe& r, int variant) {
    std::size_t n = r.frames();
    Stereo mix(n);
    std::uint64_t base = std::hash<std::string>{}(r.name) * 1000003ull + variant;
    Rng variantRng(base);
    double pitch = std::pow(2.0, r.vary * variantRng.signedUniform());
    double filterScale = std::pow(2.0, r.vary * variantRng.signedUniform());
    std::vector<float> voice;
    for (std::size_t li = 0; li < r.layers.size(); ++li) {
        const Layer& layer = r.layers[li];
        Rng rng(base * 31 + li);
        bool steady = r.loop && isSteady(layer);
        for (const Event& e : layEvents(r, layer, pitch, rng)) {
            VoiceFrame frame;
            frame.filterScale = filterScale;
            frame.period = steady ? r.seconds() : 0;
            frame.remaining = r.loop ? r.seconds() : std::max(0.0, r.seconds() - e.time);
            renderVoice(layer, e, frame, voice);
            mixVoice(voice, std::lround(e.time * kRate), layer.pan, r.loop, mix);
        }
    }
    if (r.reverbMix > 0) {
        addReverb(r, mix);
    }
    Audio out;
    out.channels = r.stereo ? 2 : 1;
    out.samples.resize(n * out.channels);
    for (std::size_t i = 0; i < n; ++i) {
        if (r.stereo) {
            out.samples[2 * i] = mix.left[i];
            out.samples[2 * i + 1] = mix.right[i];
        } else {
            out.samples[i] = 0.5f * (mix.left[i] + mix.right[i]);
        }
    }
    normalise(r, out.samples);
    if (!r.loop) {
        trimTail(out);
        n = out.samples.size() / out.channels;
        // A one-shot ends in silence even when its last voice is cut short.
        std::size_t fade = std::min<std::size_t>(n, kRate / 200);
        for (std::size_t i = 0; i < fade; ++i) {
            float g = static_cast<float>(i) / fade;
            for (int c = 0; c < out.channels; ++c) {
                out.samples[(n - 1 - i) * out.channels + c] *= g;
            }
        }
    }
    return out;
}

} // namespace marbellow::synth
