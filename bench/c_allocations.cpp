/*
 * Defines the C allocation functions for the whole program, hands each request on to glibc and,
 * while the calling thread has a count open, tallies it by the address it came from. Starting a
 * count first maps the GL driver's loaded code, then zeroes the tallies and only then switches
 * counting on. The tallies belong to the thread, but the code ranges are shared by the process, so
 * counts must not be started on two threads at once.
 */
#include "c_allocations.hpp"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <link.h>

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
thread_local std::size_t driverAllocations = 0;

// The loaded code of the GL driver's libraries, found when a count starts.
struct Range {
    std::uintptr_t begin, end;
};
// A fixed array, so that noting ranges needs no heap; ranges past the 32nd are dropped.
std::array<Range, 32> driverCode{};
std::size_t driverRanges = 0;

bool isDriverLibrary(const char* path) {
    for (const char* part :
         {"_dri.so", "libgallium", "libGLX_mesa", "libEGL_mesa", "libglapi", "libLLVM"}) {
        if (std::strstr(path, part)) {
            return true;
        }
    }
    return false;
}

int noteDriverCode(dl_phdr_info* info, std::size_t, void*) {
    // The main program is reported with an empty name, so it is never taken for the driver.
    // Returning 0 lets the walk go on to the next library.
    if (!info->dlpi_name || !isDriverLibrary(info->dlpi_name)) {
        return 0;
    }
    for (int i = 0; i < info->dlpi_phnum && driverRanges < driverCode.size(); ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type == PT_LOAD && (segment.p_flags & PF_X)) {
            // A segment's address is relative to where its library was loaded: base 0x70000 with
            // offset 0x1000 and size 0x2000 gives 0x71000 up to, but not including, 0x73000.
            const std::uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
            driverCode[driverRanges++] = {begin, begin + segment.p_memsz};
        }
    }
    return 0;
}

bool inDriver(const void* caller) {
    const auto at = reinterpret_cast<std::uintptr_t>(caller);
    for (std::size_t i = 0; i < driverRanges; ++i) {
        if (driverCode[i].begin <= at && at < driverCode[i].end) {
            return true;
        }
    }
    return false;
}

void counted(const void* caller) {
    if (counting) {
        // A driver allocation goes into both tallies, so the game's own share is count() less
        // driverCount().
        ++allocations;
        if (inDriver(caller)) {
            ++driverAllocations;
        }
    }
}

} // namespace

extern "C" {
void* malloc(std::size_t size) noexcept {
    // The return address has to be taken here: inside counted() it would point into this file
    // instead of at the caller.
    counted(__builtin_return_address(0));
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    counted(__builtin_return_address(0));
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) noexcept {
    counted(__builtin_return_address(0));
    return __libc_realloc(p, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    counted(__builtin_return_address(0));
    return __libc_memalign(alignment, size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    counted(__builtin_return_address(0));
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    counted(__builtin_return_address(0));
    void* p = __libc_memalign(alignment, size);
    if (!p) {
        // The error is the return value, and the caller's pointer stays untouched.
        return ENOMEM;
    }
    *out = p;
    return 0;
}
}

namespace bench {

CAllocationCount::CAllocationCount() {
    driverRanges = 0;
    dl_iterate_phdr(noteDriverCode, nullptr);
    allocations = 0;
    driverAllocations = 0;
    counting = true;
}

CAllocationCount::~CAllocationCount() {
    counting = false;
}

std::size_t CAllocationCount::count() const {
    return allocations;
}

std::size_t CAllocationCount::driverCount() const {
    return driverAllocations;
}

} // namespace bench
