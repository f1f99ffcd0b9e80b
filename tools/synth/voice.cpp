/*
 * Renders one voice of a layer sample by sample. Source makes the raw oscillator, noise, modal or
 * string signal, the FilterStages shape it in the order of the layer's list, and renderVoice adds
 * drive, tremolo, swell, envelope and gain. Phases, filters and noise colouring carry state from
 * sample to sample, so a voice must be run from sample 0 upwards without gaps. For a loop-wide
 * voice, rates are rounded to whole cycles of the period so that the end meets the start.
 */
#include "voice.hpp"

#include <algorithm>
#include <cmath>

namespace marbellow::synth {

namespace {

// Smooths the jump of a saw or pulse over one sample on each side of it, which reduces aliasing. t
// is the phase from 0 to 1 and dt the phase step per sample. With dt 0.01, phase 0.005 gives
// -0.25, phase 0.995 gives 0.25, and phases further than dt from the jump give 0.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// Natural length of a voice in seconds.
double voiceSeconds(const Layer& l, const Event& e, const VoiceFrame& frame) {
    const Envelope& env = l.env;
    // A drawn shape sets the length by the time of its last point; gate, decay and modes are then
    // not looked at.
    if (!env.shape.empty()) {
        return env.shape.back().first;
    }
    double natural = 0;
    if (e.gate > 0) {
        natural = e.gate + env.release;
    } else if (env.decay > 0 && env.sustain == 0) {
        // The decay reaches a thousandth of its level after env.decay seconds; the factor 1.2 runs
        // on to about 0.00025, so the cut is not heard as a click.
        natural = env.attack + env.hold + env.decay * 1.2;
    }
    // Without a gate, a struck or plucked voice ends when its longest mode has died away, or
    // sooner if the envelope does. Modes decaying in 0.5 and 2 s give 2.4 s; an envelope of 1 s
    // would cut that to 1 s.
    if (e.gate <= 0 && (l.wave == Wave::Modes || l.wave == Wave::Pluck)) {
        double longest = l.wave == Wave::Pluck ? 4.0 : 0;
        for (const Mode& m : l.modes) {
            longest = std::max(longest, m.decay * 1.2);
        }
        natural = natural > 0 ? std::min(natural, longest) : longest;
    }
    // A natural length of 0 means that nothing ends the voice, so it fills the rest of the sound.
    return natural > 0 ? std::min(natural, frame.remaining) : frame.remaining;
}

// Gives the level at t seconds into the voice. Shape points must be in order of time, as the first
// one not before t closes the segment used; outside the points the nearest end value holds.
double envelopeAt(const Envelope& env, double t, double gate) {
    if (!env.shape.empty()) {
        const auto& s = env.shape;
        if (t <= s.front().first) {
            return s.front().second;
        }
        for (std::size_t i = 1; i < s.size(); ++i) {
            if (t <= s[i].first) {
                double span = s[i].first - s[i - 1].first;
                double r = span > 0 ? (t - s[i - 1].first) / span : 1;
                return s[i - 1].second + r * (s[i].second - s[i - 1].second);
            }
        }
        return s.back().second;
    }
    auto held = [&](double u) {
        // An attack of 0 skips this branch, so the division never meets a zero.
        if (u < env.attack) {
            return u / env.attack;
        }
        u -= env.attack + env.hold;
        if (u <= 0 || env.decay <= 0) {
            return 1.0;
        }
        return env.sustain + (1 - env.sustain) * std::exp(-6.9 * u / env.decay);
    };
    if (gate > 0 && t > gate) {
        // The release falls in a straight line from the level reached at the gate, even in
        // mid-attack, so there is no jump. With attack 0.2, gate 0.1 and release 0.5, the level is
        // 0.5 at the gate and 0.25 at 0.35 s.
        double r = env.release > 0 ? 1 - (t - gate) / env.release : 0;
        return held(gate) * std::max(r, 0.0);
    }
    return held(t);
}

// Rounds a rate to whole cycles of the loop period (no change outside loops).
double fit(double rate, double period) {
    if (period <= 0 || rate <= 0) {
        return rate;
    }
    // A rate too slow for the loop is raised to one full cycle: with an 8 s period nothing runs
    // below 0.125 Hz.
    return std::max(wholeCycles(rate, period), 1 / period);
}

// The raw signal of one voice, before filters and envelope. It keeps a reference to the layer,
// which must outlive it. The constructor draws from the seeded generator in a fixed order, so
// adding or moving a draw changes the sound of existing seeds.
class Source {
  public:
    Source(const Layer& l, const Event& e, const VoiceFrame& frame, std::size_t frames)
        : m_l(l), m_period(frame.period), m_rng(e.seed), m_base(fit(e.freq, frame.period)),
          m_vibrato(fit(l.vibratoRate, frame.period)) {
        if (l.wobble > 0) {
            m_wobble = Wobble(m_rng, frame.period > 0 ? frame.period : 60, l.wobbleRate);
        }
        m_glideTime = l.glide > 0 ? l.glide : frames / double(kRate);
        int voices = (l.wave == Wave::Modes || l.wave == Wave::Pluck) ? 1 : l.unison;
        for (int u = 0; u < voices; ++u) {
            // Spreads the unison voices evenly from -1 to 1 times the detune in cents: three
            // voices get -1, 0 and 1. A lone voice stays at 0, which also avoids dividing by zero.
            double offset = voices > 1 ? (u - (voices - 1) / 2.0) / ((voices - 1) / 2.0) : 0;
            m_ratios.push_back(std::pow(2.0, offset * l.detune / 1200));
            m_phases.push_back(voices > 1 || l.wave == Wave::Modes ? m_rng.uniform() : 0);
        }
        if (frame.period > 0 && (m_vibrato > 0 || m_wobble.active())) {
            // Pitch moved in cents runs fast on average (2^x is convex): scale it back so the
            // oscillators still close whole cycles within the period.
            constexpr int kPoints = 4096;
            // cents() reads the vibrato rate and the wobble, so both must be set by now. A vibrato
            // 100 cents deep averages about 1.0008, which at 440 Hz over 10 s would add nearly
            // four cycles.
            double sum = 0;
            for (int k = 0; k < kPoints; ++k) {
                sum += std::pow(2.0, cents(frame.period * k / kPoints) / 1200);
            }
            m_meanBend = sum / kPoints;
        }
        if (frame.period > 0) {
            // Detuned voices must also close their cycles within the period.
            for (double& r : m_ratios) {
                // The ratio is derived back from the rounded frequency, because next() multiplies
                // it by m_base. With a 2 s period the voices can only sit at multiples of 0.5 Hz.
                r = fit(m_base * r, frame.period) / m_base;
            }
            // One period of white noise is drawn in advance and read round and round, so both
            // passes of a loop hear the same samples.
            m_noise.resize(static_cast<std::size_t>(std::llround(frame.period * kRate)));
            for (float& n : m_noise) {
                n = static_cast<float>(m_rng.signedUniform());
            }
        }
        for (std::size_t i = 0; i < l.modes.size(); ++i) {
            m_modePhases.push_back(m_rng.uniform() * 0.25);
        }
        if (l.wave == Wave::Pluck) {
            // The string holds one cycle, so its length sets the pitch, to the nearest whole
            // sample. pluck() blends neighbouring samples, hence at least two.
            std::size_t length = std::max<std::size_t>(2, std::lround(kRate / m_base));
            m_string.resize(length);
            float last = 0;
            for (float& s : m_string) {
                last = static_cast<float>(0.6 * m_rng.signedUniform() + 0.4 * last);
                s = last;
            }
        }
    }

    float next(std::size_t i) {
        double t = double(i) / kRate;
        double f = m_base;
        if (m_l.to > 0) {
            // The glide is even in pitch, not in Hz: from 200 to 800 it passes 400 at half time,
            // then stays at 800.
            f *= std::pow(m_l.to / m_base, std::min(t / m_glideTime, 1.0));
        }
        double bend = cents(t);
        if (bend != 0) {
            f *= std::pow(2.0, bend / 1200) / m_meanBend;
        }
        double dt = f / kRate;
        switch (m_l.wave) {
        case Wave::Noise:
        case Wave::Pink:
        case Wave::Brown:
            return colouredNoise(i);
        case Wave::Modes:
            return modes(t, dt);
        case Wave::Pluck:
            return pluck();
        default:
            break;
        }
        double sum = 0;
        for (std::size_t u = 0; u < m_phases.size(); ++u) {
            double step = dt * m_ratios[u];
            double& p = m_phases[u];
            sum += oscillator(p, step, t);
            p += step;
            p -= std::floor(p);
        }
        // Voices at unrelated phases add up in power, so the sum is divided by the root of their
        // count: four voices are halved.
        return static_cast<float>(sum / std::sqrt(double(m_phases.size())));
    }

  private:
    double cents(double t) const {
        double c = 0;
        if (m_vibrato > 0) {
            c += m_l.vibratoDepth * std::sin(2 * kPi * m_vibrato * t);
        }
        if (m_wobble.active()) {
            c += m_l.wobble * m_wobble.at(t);
        }
        return c;
    }

    double oscillator(double p, double step, double t) {
        switch (m_l.wave) {
        case Wave::Sine:
            return std::sin(2 * kPi * p);
        case Wave::Triangle:
            return 4 * std::abs(p - 0.5) - 1;
        case Wave::Saw:
            return 2 * p - 1 - polyBlep(p, step);
        case Wave::Square:
        case Wave::Pulse: {
            double w = m_l.wave == Wave::Square ? 0.5 : m_l.width;
            // q is the phase since the falling edge at w, as p is since the rising edge at 0; each
            // edge gets its own correction. With w 0.25 and p 0.2, q wraps to 0.95, just ahead of
            // the fall.
            double q = p - w;
            q -= std::floor(q);
            return (p < w ? 1 : -1) + polyBlep(p, step) - polyBlep(q, step);
        }
        case Wave::Fm: {
            double index = m_l.fmIndex * (m_l.fmDecay > 0 ? std::exp(-t / m_l.fmDecay) : 1);
            m_fmPhase += step * m_l.fmRatio;
            m_fmPhase -= std::floor(m_fmPhase);
            return std::sin(2 * kPi * p + index * std::sin(2 * kPi * m_fmPhase));
        }
        default:
            return 0;
        }
    }

    float colouredNoise(std::size_t i) {
        double white = m_noise.empty() ? m_rng.signedUniform() : m_noise[i % m_noise.size()];
        if (m_l.wave == Wave::Noise) {
            return static_cast<float>(white);
        }
        if (m_l.wave == Wave::Brown) {
            // The 0.996 lets the running sum leak, which keeps it from drifting away.
            m_brown = m_brown * 0.996 + white * 0.06;
            return static_cast<float>(m_brown);
        }
        // Pink: a sum of first-order lowpasses at spread corners.
        auto& b = m_pink;
        b[0] = 0.99886 * b[0] + white * 0.0555179;
        b[1] = 0.99332 * b[1] + white * 0.0750759;
        b[2] = 0.96900 * b[2] + white * 0.1538520;
        b[3] = 0.86650 * b[3] + white * 0.3104856;
        b[4] = 0.55000 * b[4] + white * 0.5329522;
        b[5] = -0.7616 * b[5] - white * 0.0168980;
        double pink = b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + white * 0.5362;
        // Set after the sum is taken, so the sum uses the white sample of the step before.
        b[6] = white * 0.115926;
        return static_cast<float>(pink * 0.2);
    }

    float modes(double t, double dt) {
        double sum = 0;
        for (std::size_t k = 0; k < m_l.modes.size(); ++k) {
            const Mode& m = m_l.modes[k];
            double& p = m_modePhases[k];
            double partial = dt * m.ratio;
            // A partial at or above half the sample rate would fold back as a false tone, so it is
            // muted. Its phase still runs on, ready for a glide that brings it down again.
            if (partial < 0.5) {
                sum += m.gain * std::sin(2 * kPi * p) * std::exp(-6.9 * t / m.decay);
            }
            p += partial;
            p -= std::floor(p);
        }
        return static_cast<float>(sum);
    }

    // A Karplus-Strong string: each sample goes out and returns to the ring blended with its
    // neighbour, so high partials fade first. A damp of 1 averages the two equally; 0.998 makes
    // even an undamped string die away.
    float pluck() {
        std::size_t n = m_string.size();
        float out = m_string[m_pos];
        float next = m_string[(m_pos + 1) % n];
        float blend = static_cast<float>(0.5 * m_l.damp);
        m_string[m_pos] = 0.998f * ((1 - blend) * out + blend * next);
        m_pos = (m_pos + 1) % n;
        return out;
    }

    const Layer& m_l;
    double m_period;
    Rng m_rng;
    double m_base, m_vibrato, m_glideTime = 1, m_meanBend = 1;
    Wobble m_wobble;
    std::vector<double> m_ratios, m_phases, m_modePhases;
    std::vector<float> m_noise, m_string;
    std::size_t m_pos = 0;
    double m_fmPhase = 0, m_brown = 0;
    double m_pink[7] = {0, 0, 0, 0, 0, 0, 0};
};

// One filter of the chain, with its own sweep and wobble. It refers to the spec without copying
// it, so the layer must outlive the stage.
class FilterStage {
  public:
    FilterStage(const FilterSpec& spec, double scale, const VoiceFrame& frame, Rng& rng,
                std::size_t frames)
        : m_spec(spec), m_scale(scale) {
        m_time = spec.time > 0 ? spec.time : frames / double(kRate);
        if (spec.wobble > 0) {
            m_wobble = Wobble(rng, frame.period > 0 ? frame.period : 60, spec.rate);
        }
        m_moving = spec.to > 0 || spec.wobble > 0;
        tune(0);
    }
    float process(float x, std::size_t i) {
        // A moving filter is retuned once in 32 samples, as new coefficients for each sample would
        // cost far more; a still one keeps those from the constructor.
        if (m_moving && i % 32 == 0) {
            tune(double(i) / kRate);
        }
        return m_biquad.process(x);
    }

  private:
    void tune(double t) {
        double f = m_spec.freq * m_scale;
        if (m_spec.to > 0) {
            // The sweep starts from the scaled cutoff, so its end is scaled too: 400 to 1600 at
            // scale 1.1 runs from 440 to 1760.
            f *= std::pow(m_spec.to / m_spec.freq, std::min(t / m_time, 1.0));
        }
        if (m_wobble.active()) {
            f *= std::pow(2.0, m_spec.wobble * m_wobble.at(t));
        }
        m_biquad.set(m_spec.type, f, m_spec.q, m_spec.gain);
    }

    const FilterSpec& m_spec;
    double m_scale, m_time = 1;
    bool m_moving = false;
    Wobble m_wobble;
    Biquad m_biquad;
};

} // namespace

// Each setting tested here would give the layer an onset, an end or a one-way change, which a
// seamless repeat cannot hold.
bool isSteady(const Layer& l) {
    return l.melody.empty() && l.pattern.empty() && l.chords.empty() && l.count == 1 &&
           l.start == 0 && l.dur == 0 && l.to == 0 && l.env.shape.empty() && l.env.decay == 0 &&
           l.wave != Wave::Modes && l.wave != Wave::Pluck;
}

void renderVoice(const Layer& l, const Event& e, const VoiceFrame& frame, std::vector<float>& out) {
    bool periodic = frame.period > 0;
    // A periodic voice runs two periods and keeps the second, so that every filter and the
    // noise colouring enter the loop in the state in which they leave it.
    std::size_t periodFrames = static_cast<std::size_t>(std::llround(frame.period * kRate));
    std::size_t frames =
        periodic ? 2 * periodFrames : static_cast<std::size_t>(voiceSeconds(l, e, frame) * kRate);
    out.assign(frames, 0.0f);
    if (frames == 0) {
        return;
    }
    Source source(l, e, frame, frames);
    // Kept apart from the generator in Source, so the filter and swell wobbles do not depend on
    // how many numbers a wave type draws.
    Rng rng(e.seed ^ 0xF11E7ull);
    std::vector<FilterStage> filters;
    filters.reserve(l.filters.size());
    for (const FilterSpec& spec : l.filters) {
        // In a loop, a sweep without a time of its own spans the first period, which is dropped;
        // the kept period has the cutoff at its goal.
        filters.emplace_back(spec, frame.filterScale, frame, rng, periodic ? periodFrames : frames);
    }
    double am = fit(l.amRate, frame.period);
    Wobble swell;
    if (l.swell > 0) {
        swell = Wobble(rng, periodic ? frame.period : 60, l.swellRate);
    }
    double drive = 1 + l.drive;
    // Divides by the curve's value at 1, so full scale stays full scale while quieter parts come
    // up: with drive 2, an input of 0.5 becomes about 0.91.
    double driveNorm = std::tanh(drive);
    for (std::size_t i = 0; i < frames; ++i) {
        double t = double(i) / kRate;
        float x = source.next(i);
        for (FilterStage& f : filters) {
            x = f.process(x, i);
        }
        double y = x;
        if (l.drive > 0) {
            y = std::tanh(y * drive) / driveNorm;
        }
        if (am > 0) {
            // The gain moves between 1 and 1 - amDepth: a depth of 0.4 starts at 0.8 and swings
            // from 0.6 to 1.
            y *= 1 - l.amDepth * (0.5 + 0.5 * std::sin(2 * kPi * am * t));
        }
        if (swell.active()) {
            // Held at 0, since a deep swell would otherwise turn the signal upside down.
            y *= std::max(0.0, 1 + l.swell * swell.at(t));
        }
        // A loop has no beginning to fade in from; an envelope would differ between the two
        // passes.
        if (!periodic) {
            y *= envelopeAt(l.env, t, e.gate);
        }
        out[i] = static_cast<float>(y * l.gain * e.velocity);
    }
    if (periodic) {
        out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(periodFrames));
    }
}

} // namespace marbellow::synth
