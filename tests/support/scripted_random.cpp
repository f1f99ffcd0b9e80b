/*
 * Serves queued numbers from the front, one per call, and falls back to the seeded source or a
 * fixed value when the queue is empty.
 */
#include "support/scripted_random.hpp"

#include <algorithm>

namespace marbellow::test {

double ScriptedRandom::real() {
    if (reals.empty()) {
        return m_seeded ? m_seeded->real() : fallback;
    }
    const double r = reals.front();
    reals.pop_front();
    return r;
}

std::int64_t ScriptedRandom::integer(std::int64_t low, std::int64_t high) {
    if (integers.empty()) {
        return m_seeded ? m_seeded->integer(low, high) : low;
    }
    const std::int64_t n = integers.front();
    integers.pop_front();
    // Asked for 1 to 6, a queued 9 becomes 6.
    return std::clamp(n, low, high);
}

} // namespace marbellow::test
