#include "support/allocations.hpp"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> allocations{0};
} // namespace

// Under AddressSanitizer the operators stay the sanitizer's: libraries loaded later (Mesa's LLVM)
// would pair its operator new with this file's delete. The operators live alone in this file, so
// no caller inlines them (g++ 12 would take the pair for a mismatch).
#if !defined(__SANITIZE_ADDRESS__)
#define COUNTING_ALLOCATIONS 1

namespace {
void* allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#endif

namespace marbellow::test {

AllocationCount::AllocationCount() : m_start(allocations.load(std::memory_order_relaxed)) {}

std::size_t AllocationCount::count() const {
    return allocations.load(std::memory_order_relaxed) - m_start;
}

bool AllocationCount::available() {
#if defined(COUNTING_ALLOCATIONS)
    return true;
#else
    return false;
#endif
}

} // namespace marbellow::test
