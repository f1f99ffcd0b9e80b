#pragma once

#include "platform/random.hpp"

#include <cstdint>
#include <deque>
#include <optional>

namespace marbellow::test {

// Hands out the queued numbers (integers clamped to the asked range); once a queue is empty,
// `fallback` for reals and the low end for integers, or with a seed a repeatable sequence.
class ScriptedRandom final : public platform::Random {
  public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::uint64_t seed) : m_seeded(std::in_place, seed) {}

    double real() override;
    std::int64_t integer(std::int64_t low, std::int64_t high) override;

    std::deque<double> reals;
    std::deque<std::int64_t> integers;
    double fallback = 0;

  private:
    std::optional<platform::SystemRandom> m_seeded;
};

} // namespace marbellow::test
