#include "c_allocations.hpp"

#include <cerrno>
#include <cstdlib>

// glibc's own allocator under the names that this file takes over.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace {
// Initial-exec storage of the executable: reading it never allocates.
thread_local bool counting = false;
thread_local std::size_t allocations = 0;

void counted() {
    if (counting) {
        ++allocations;
    }
}
} // namespace

extern "C" {
void* malloc(std::size_t size) noexcept {
    counted();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    counted();
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) noexcept {
    counted();
    return __libc_realloc(p, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    counted();
    return __libc_memalign(alignment, size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    counted();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    counted();
    void* p = __libc_memalign(alignment, size);
    if (!p) {
        return ENOMEM;
    }
    *out = p;
    return 0;
}
}

namespace bench {

CAllocationCount::CAllocationCount() {
    allocations = 0;
    counting = true;
}

CAllocationCount::~CAllocationCount() {
    counting = false;
}

std::size_t CAllocationCount::count() const {
    return allocations;
}

} // namespace bench
