#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace marbellow::synth {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// A small deterministic generator, so every build renders the same sounds.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint64_t next();
    double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; } // 0..1
    double signedUniform() { return uniform() * 2 - 1; }                       // -1..1
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

  private:
    std::uint64_t m_state;
};

// A smooth random curve of mean 0 and amplitude about 1 that repeats every `period` seconds: a
// sum of sines whose cycle counts are whole numbers, so loops built on it join up.
class Wobble {
  public:
    Wobble() = default;
    Wobble(Rng& rng, double period, double rate);
    double at(double t) const;
    bool active() const { return !m_terms.empty(); }

  private:
    struct Term {
        double omega, phase, weight;
    };
    std::vector<Term> m_terms;
};

// Cycles per second rounded so that a whole number of cycles fits into `period`.
double wholeCycles(double frequency, double period);

// The usual second-order filters (lowpass, highpass, bandpass with unit peak, peaking bell).
class Biquad {
  public:
    enum class Type { Lowpass, Highpass, Bandpass, Peak };
    void set(Type type, double frequency, double q, double gainDb = 0);
    float process(float x) {
        double y = m_b0 * x + m_z1;
        m_z1 = m_b1 * x - m_a1 * y + m_z2;
        m_z2 = m_b2 * x - m_a2 * y;
        return static_cast<float>(y);
    }

  private:
    double m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    double m_z1 = 0, m_z2 = 0;
};

// A stereo room of parallel damped combs and serial allpasses. `size` 0..1 sets the decay,
// `damp` 0..1 how fast the highs die.
class Reverb {
  public:
    Reverb(double size, double damp);
    void process(float in, float& left, float& right);

  private:
    struct Comb {
        std::vector<float> line;
        std::size_t pos = 0;
        float store = 0;
    };
    struct Allpass {
        std::vector<float> line;
        std::size_t pos = 0;
    };
    float comb(Comb& c, float x);
    static float allpass(Allpass& a, float x);

    std::array<Comb, 8> m_combL, m_combR;
    std::array<Allpass, 4> m_allL, m_allR;
    float m_feedback, m_damp;
};

} // namespace marbellow::synth
