/*
 * Adds tones and noise bursts into one buffer of doubles, whose length is fixed by the
 * constructor. Overlapping sounds sum without a limit while the tune is laid out; render then
 * scales a copy to the wanted loudness and bends the peaks down.
 */
#include "jingle.hpp"

#include "loudness.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace videomaker {

namespace {

// The phase is in cycles, not radians: 1 is one full turn of the fundamental.
double wave(Timbre timbre, double phase) {
    const double a = 2 * std::numbers::pi * phase;
    switch (timbre) {
    case Timbre::sine:
        return std::sin(a);
    case Timbre::square: // the first odd harmonics: a soft square, no aliasing
        return (std::sin(a) + std::sin(3 * a) / 3 + std::sin(5 * a) / 5 + std::sin(7 * a) / 7) *
               0.8;
    case Timbre::saw:
        return (std::sin(a) - std::sin(2 * a) / 2 + std::sin(3 * a) / 3 - std::sin(4 * a) / 4 +
                std::sin(5 * a) / 5) *
               0.6;
    case Timbre::bell:
        return std::sin(a) * 0.7 + std::sin(2.76 * a) * 0.2 + std::sin(5.4 * a) * 0.1;
    }
    return 0;
}

// Rises over 8 ms, then decays to about e^-3 = 0.05 of the peak. The last 20 ms also ramp to zero
// so the cut does not click: 10 ms before the end the tail is 0.5.
double envelope(double t, double length) {
    constexpr double attack = 0.008;
    if (t < attack) {
        return t / attack;
    }
    const double fall = std::exp(-3.0 * (t - attack) / length);
    const double tail = length - t < 0.02 ? (length - t) / 0.02 : 1.0;
    return fall * tail;
}

} // namespace

Jingle::Jingle(int rate, double seconds)
    : m_rate(rate), m_samples(static_cast<std::size_t>(rate * seconds), 0.0) {}

void Jingle::note(double at, double length, double hertz, double amplitude, Timbre timbre) {
    sweep(at, length, hertz, hertz, amplitude, timbre);
}

void Jingle::sweep(double at, double length, double from, double to, double amplitude,
                   Timbre timbre) {
    const auto first = static_cast<std::size_t>(at * m_rate);
    const auto count = static_cast<std::size_t>(length * m_rate);
    double phase = 0;
    for (std::size_t i = 0; i < count && first + i < m_samples.size(); ++i) {
        const double t = static_cast<double>(i) / m_rate;
        // Summing the steps keeps the wave continuous while the pitch moves.
        phase += (from + (to - from) * t / length) / m_rate;
        m_samples[first + i] += amplitude * envelope(t, length) * wave(timbre, phase);
    }
}

void Jingle::noise(double at, double length, double amplitude, double brightness) {
    const auto first = static_cast<std::size_t>(at * m_rate);
    const auto count = static_cast<std::size_t>(length * m_rate);
    // Seeded from the start sample, so a burst comes out the same on every run.
    std::uint32_t state = 0x9e3779b9u ^ static_cast<std::uint32_t>(first);
    double low = 0;
    for (std::size_t i = 0; i < count && first + i < m_samples.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        const double white = static_cast<double>(state >> 8) / (1 << 24) * 2 - 1;
        // A one-pole low-pass: brightness 0 follows the white noise by 0.02 a sample, brightness 1
        // by 0.92.
        low += (white - low) * (0.02 + 0.9 * brightness);
        const double t = static_cast<double>(i) / m_rate;
        m_samples[first + i] += amplitude * envelope(t, length) * low;
    }
}

std::vector<float> Jingle::render(double loudness) const {
    std::vector<float> out(m_samples.begin(), m_samples.end());
    const double measured = marbellow::synth::measureLoudness(out, 1, m_rate).integrated;
    // Silence has no finite loudness to scale from, so it is returned unchanged.
    if (!std::isfinite(measured)) {
        return out;
    }
    // Decibels to a factor: from -24 to -18 is 6 dB, about 2.
    const double gain = std::pow(10.0, (loudness - measured) / 20);
    for (float& sample : out) {
        // A gentle limiter keeps the loudest notes under full scale.
        sample = static_cast<float>(std::tanh(sample * gain * 1.1) / 1.1);
    }
    return out;
}

} // namespace videomaker
