#pragma once

#include <vector>

namespace videomaker {

enum class Timbre { sine, square, saw, bell };

// A clip's sound, built from notes, sweeps and noise bursts laid on a timeline, then brought to a
// loudness: the little tunes of an old commercial.
class Jingle {
  public:
    Jingle(int rate, double seconds);

    // A note with a short attack and a decay over its length.
    void note(double at, double length, double hertz, double amplitude, Timbre timbre);
    // A tone gliding from one pitch to another.
    void sweep(double at, double length, double from, double to, double amplitude, Timbre timbre);
    // A burst of noise; brightness 0 (a rumble) to 1 (a hiss).
    void noise(double at, double length, double amplitude, double brightness);

    // The samples at the integrated loudness (LUFS), peaks kept under full scale.
    std::vector<float> render(double loudness) const;

  private:
    int m_rate;
    std::vector<double> m_samples;
};

} // namespace videomaker
