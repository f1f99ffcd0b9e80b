/*
 * Supplies the signal building blocks of the synth: repeatable random numbers, periodic random
 * curves, second-order filter coefficients and a stereo reverb. Wobble draws from the Rng only
 * while it is built, so at() depends on nothing but its argument, and the order in which objects
 * share an Rng decides their curves. Biquad and Reverb carry state from sample to sample, so one
 * signal must be fed through one instance in time order.
 */
#include "dsp.hpp"

#include <algorithm>
#include <cmath>

namespace marbellow::synth {

std::uint64_t Rng::next() {
    // splitmix64
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

Wobble::Wobble(Rng& rng, double period, double rate) {
    // Terms from a slow swell up to about `rate` cycles per second, each weaker than the last.
    double total = 0;
    // Each nominal frequency is 0.55 times the one before, from `rate` at k = 0 down to about 0.05
    // * `rate` at k = 5, then shifted at random by 0.8 to 1.25.
    for (int k = 0; k < 6; ++k) {
        double f = wholeCycles(rate * std::pow(0.55, k) * rng.range(0.8, 1.25), period);
        // Fewer than half a cycle per period rounds to 0, which would add a constant offset. One
        // full cycle replaces it: 0.1 Hz over 4 s is 0.4 cycles, so it becomes 0.25 Hz.
        if (f <= 0) {
            f = 1 / period;
        }
        double weight = 1.0 / (1 + k * 0.6);
        m_terms.push_back({2 * kPi * f, rng.range(0, 2 * kPi), weight});
        total += weight;
    }
    // After this the weights sum to 1 / 0.6, about 1.67, so at() reaches its clamp of 1.5 only
    // when nearly all the sines peak together.
    for (auto& term : m_terms) {
        term.weight /= total * 0.6;
    }
}

double Wobble::at(double t) const {
    double sum = 0;
    for (const auto& term : m_terms) {
        sum += term.weight * std::sin(term.omega * t + term.phase);
    }
    return std::clamp(sum, -1.5, 1.5);
}

double wholeCycles(double frequency, double period) {
    return std::round(frequency * period) / period;
}

void Biquad::set(Type type, double frequency, double q, double gainDb) {
    // Stays below half the sample rate (0.49 * 44100 = 21609 Hz), so sin(w) and alpha remain
    // positive and the filter stable.
    double f = std::clamp(frequency, 10.0, kRate * 0.49);
    double w = 2 * kPi * f / kRate;
    double cw = std::cos(w), sw = std::sin(w);
    double alpha = sw / (2 * std::max(q, 0.05));
    double b0, b1, b2, a0, a1, a2;
    switch (type) {
    case Type::Lowpass:
        b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
        a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
        break;
    case Type::Highpass:
        b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
        a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
        break;
    case Type::Bandpass:
        b0 = alpha, b1 = 0, b2 = -alpha;
        a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
        break;
    case Type::Peak:
    default: {
        // Divides by 40, not 20, because `a` acts in both numerator and denominator: at the centre
        // the gain is a * a, so 6 dB gives a = 1.41 and a factor of about 2.
        double a = std::pow(10.0, gainDb / 40);
        b0 = 1 + alpha * a, b1 = -2 * cw, b2 = 1 - alpha * a;
        a0 = 1 + alpha / a, a1 = -2 * cw, a2 = 1 - alpha / a;
        break;
    }
    }
    // process() assumes a leading coefficient of 1, hence the division by a0. The delay state m_z1
    // and m_z2 is left alone, so a filter can be retuned in mid-signal without restarting.
    m_b0 = b0 / a0, m_b1 = b1 / a0, m_b2 = b2 / a0, m_a1 = a1 / a0, m_a2 = a2 / a0;
}

// Maps size to a feedback of 0.7 to 0.98; it must stay below 1 or the combs would never die away.
Reverb::Reverb(double size, double damp)
    : m_feedback(static_cast<float>(0.7 + 0.28 * std::clamp(size, 0.0, 1.0))),
      m_damp(static_cast<float>(0.4 * std::clamp(damp, 0.0, 1.0))) {
    constexpr std::array<int, 8> combs{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    constexpr std::array<int, 4> allpasses{556, 441, 341, 225};
    constexpr int spread = 23;
    for (std::size_t i = 0; i < combs.size(); ++i) {
        m_combL[i].line.assign(combs[i], 0.0f);
        // The right lines are 23 samples longer than the left, so the two sides differ although
        // both get the same mono input.
        m_combR[i].line.assign(combs[i] + spread, 0.0f);
    }
    for (std::size_t i = 0; i < allpasses.size(); ++i) {
        m_allL[i].line.assign(allpasses[i], 0.0f);
        m_allR[i].line.assign(allpasses[i] + spread, 0.0f);
    }
}

float Reverb::comb(Comb& c, float x) {
    float y = c.line[c.pos];
    // A one-pole lowpass inside the loop: each pass through the line loses more of the highs than
    // of the lows. The output y is the undamped delayed sample.
    c.store = y * (1 - m_damp) + c.store * m_damp;
    c.line[c.pos] = x + c.store * m_feedback;
    c.pos = (c.pos + 1) % c.line.size();
    return y;
}

float Reverb::allpass(Allpass& a, float x) {
    float delayed = a.line[a.pos];
    a.line[a.pos] = x + delayed * 0.5f;
    a.pos = (a.pos + 1) % a.line.size();
    return delayed - x;
}

void Reverb::process(float in, float& left, float& right) {
    // Eight combs are summed and each builds up through its feedback, so the input is scaled down
    // first. The outputs hold only the reverberated signal and overwrite what was there.
    float x = in * 0.015f;
    float l = 0, r = 0;
    for (std::size_t i = 0; i < m_combL.size(); ++i) {
        l += comb(m_combL[i], x);
        r += comb(m_combR[i], x);
    }
    for (std::size_t i = 0; i < m_allL.size(); ++i) {
        l = allpass(m_allL[i], l);
        r = allpass(m_allR[i], r);
    }
    left = l;
    right = r;
}

} // namespace marbellow::synth
