#pragma once

// The benchmarks' count of heap allocations: every benchmark program replaces the global
// operator new with a counting one, so a benchmark can show that its steady state allocates
// nothing (read the count before and after the measured frames).

namespace bench {

long allocations();

} // namespace bench
