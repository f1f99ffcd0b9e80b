#pragma once

#include <cstddef>

namespace bench {

// Counts the C heap allocations (malloc, calloc, realloc and their aligned forms) that the thread
// making it performs while it lives; operator new comes through malloc, so its allocations are in
// the count too. A GL driver's own threads are not counted: they stand in for the GPU.
class CAllocationCount {
  public:
    CAllocationCount();
    ~CAllocationCount();
    CAllocationCount(const CAllocationCount&) = delete;
    CAllocationCount& operator=(const CAllocationCount&) = delete;
    std::size_t count() const;
};

} // namespace bench
