#include "render.hpp"

#include "loudness.hpp"
#include "sequence.hpp"
#include "utils/pure/error.hpp"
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

double gainOf(double db) {
    return std::pow(10.0, db / 20);
}

// Brings the sound to its loudness target with its peaks bent below the ceiling. The bending
// takes a little loudness off the loudest sounds, so the gain is found again on the bent sound
// until it meets the target.
void normalise(const Recipe& r, int channels, std::vector<float>& samples) {
    Loudness dry = measureLoudness(samples, channels, kRate);
    if (!std::isfinite(dry.integrated)) {
        throw GameError(r.folder + "/" + r.name + ".sound: the sound is silent");
    }
    float ceiling = static_cast<float>(gainOf(r.level));
    double gain = gainOf(r.target - dry.integrated);
    std::vector<float> out(samples.size());
    double reached = dry.integrated;
    for (int round = 0; round < 8; ++round) {
        for (std::size_t i = 0; i < samples.size(); ++i) {
            out[i] = limit(static_cast<float>(samples[i] * gain), ceiling);
        }
        reached = measureLoudness(out, channels, kRate).integrated;
        if (std::abs(r.target - reached) < 0.1) {
            break;
        }
        gain *= gainOf(r.target - reached);
    }
    if (std::abs(r.target - reached) > 0.5) {
        throw GameError(r.folder + "/" + r.name + ".sound: reaches only " +
                        std::to_string(reached) + " LUFS of " + std::to_string(r.target) +
                        " below its ceiling");
    }
    samples.swap(out);
}

// A one-shot ends where it falls below `floor` for good, plus a breath of 20 ms.
void trimTail(Audio& audio, float floor) {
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
    // The loudness is measured on the sound as it will be heard, so a one-shot is cut first.
    if (!r.loop) {
        // Cut where the sound will have fallen under -60 dBFS once it is at its loudness.
        double gain =
            gainOf(r.target - measureLoudness(out.samples, out.channels, kRate).integrated);
        trimTail(out, static_cast<float>(1e-3 / gain));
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
    normalise(r, out.channels, out.samples);
    return out;
}

} // namespace marbellow::synth
