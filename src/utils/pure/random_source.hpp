#pragma once

#include <cstdint>

namespace marbellow {

// A uniform random source. Code takes a RandomSource&, so tests fix the sequence; the platform's
// random generator is one.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // A real number in [0, 1).
    virtual double real() = 0;
    // A whole number from low to high, both included; low when high < low.
    virtual std::int64_t integer(std::int64_t low, std::int64_t high) = 0;
};

} // namespace marbellow
