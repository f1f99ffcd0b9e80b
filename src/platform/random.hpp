#pragma once

#include "utils/pure/random_source.hpp"

#include <cstdint>
#include <random>

namespace platform {

// The random source of the run; game code takes a Random&, so tests fix the sequence.
class Random : public marbellow::RandomSource {};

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
