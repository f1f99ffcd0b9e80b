#pragma once

#include <cstddef>

namespace marbellow::test {

// Counts the C++ heap allocations made while it lives, on every thread. A program that links this
// file replaces the global operator new with a counting one: the tests of a steady frame and the
// benchmarks, which show that their measured frames allocate nothing.
class AllocationCount {
  public:
    AllocationCount();
    std::size_t count() const;
    static bool available(); // false in sanitizer builds, which keep their own operators

  private:
    std::size_t m_start;
};

} // namespace marbellow::test
