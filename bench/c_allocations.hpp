#pragma once

#include <cstddef>

namespace bench {

// Counts the C heap allocations (malloc, calloc, realloc and their aligned forms) that the thread
// making it performs while it lives; operator new comes through malloc, so its allocations are in
// the count too. A GL driver's own threads are not counted: they stand in for the GPU. On the
// counting thread, an allocation called straight from the GL driver's libraries (a software
// driver does the GPU's vertex work there) is counted apart from the game's own.
class CAllocationCount {
  public:
    CAllocationCount();
    ~CAllocationCount();
    CAllocationCount(const CAllocationCount&) = delete;
    CAllocationCount& operator=(const CAllocationCount&) = delete;
    std::size_t count() const;       // all of them
    std::size_t driverCount() const; // those made by the GL driver's own code
};

} // namespace bench
