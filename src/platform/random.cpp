#include "platform/random.hpp"

namespace platform {

SystemRandom::SystemRandom() : m_engine(std::random_device{}()) {}

SystemRandom::SystemRandom(std::uint64_t seed) : m_engine(seed) {}

double SystemRandom::real() {
    // 53 random bits give every representable step of [0, 1) and never 1 itself.
    return static_cast<double>(m_engine() >> 11) * 0x1.0p-53;
}

std::int64_t SystemRandom::integer(std::int64_t low, std::int64_t high) {
    if (high <= low) {
        return low;
    }
    return std::uniform_int_distribution<std::int64_t>(low, high)(m_engine);
}

} // namespace platform
