#pragma once
// Large arrays of a push search are read and written all over in no order the processor can
// foresee: in pages of 2 MB its address cache covers them, and the system clears and later
// takes back one page where it would handle 512. Memory from malloc and free, so that RAII
// holders release it as any other.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace kestrow {

inline constexpr size_t kLargePage = 2 * 1024 * 1024;

/// Asks the system to back the whole 2 MB pages inside [start, start + bytes) with large pages;
/// call before the memory is first touched. Where the system has none, nothing changes.
inline void AskForLargePages(void* start, size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    const uintptr_t from = (reinterpret_cast<uintptr_t>(start) + kLargePage - 1) & ~(kLargePage - 1);
    const uintptr_t to = (reinterpret_cast<uintptr_t>(start) + bytes) & ~(kLargePage - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
    (void)start;
    (void)bytes;
#endif
}

/// A deleter for memory from malloc, calloc or aligned_alloc.
struct FreeMemory {
    void operator()(void* p) const { std::free(p); }
};

}  // namespace kestrow
