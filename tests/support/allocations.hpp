#pragma once

#include <cstddef>

namespace platform::test {

// Counts the C++ heap allocations made while it lives (this test program replaces operator new).
class AllocationCount {
  public:
    AllocationCount();
    ~AllocationCount();
    std::size_t count() const;
    static bool available(); // false in sanitizer builds, which keep their own operators
};

} // namespace platform::test
