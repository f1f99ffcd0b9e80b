#pragma once

#include <cstdint>
#include <random>

namespace platform {

// A uniform random source. Game code takes a Random&, so tests fix the sequence.
class Random {
  public:
    virtual ~Random() = default;
    // A real number in [0, 1).
    virtual double real() = 0;
    // A whole number from low to high, both included; low when high < low.
    virtual std::int64_t integer(std::int64_t low, std::int64_t high) = 0;
};

class SystemRandom final : public Random {
  public:
    SystemRandom();                            // seeded from the system's entropy
    explicit SystemRandom(std::uint64_t seed); // a repeatable sequence
    double real() override;
    std::int64_t integer(std::int64_t low, std::int64_t high) override;

  private:
    std::mt19937_64 m_engine;
};

} // namespace platform
