#pragma once

#include <algorithm>
#include <vector>

namespace marbellow::test {

// The middle value (the upper of the two middle ones of an even count); 0 for none. For the
// timings of the tests and the benchmarks, whose typical value a few stray ones do not move.
inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace marbellow::test
